// Engine-wide log: one line per call, with a tag. Tests can capture the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qm {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view tag, std::string_view line)>;

    static void debug(std::string_view line, std::string_view tag = "quillmark");
    static void info(std::string_view line, std::string_view tag = "quillmark");
    static void warning(std::string_view line, std::string_view tag = "quillmark");
    static void error(std::string_view line, std::string_view tag = "quillmark");
    static void write(Level level, std::string_view tag, std::string_view line);

    // Replaces where lines go (default: stderr). An empty sink restores the default.
    // Thread-safe: lines may come from worker threads.
    static void setSink(Sink sink);
};

}  // namespace qm
