// Engine log: lines go to stderr as "[level] tag: line" unless a test installs its own sink.
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace qm {

namespace {

// One lock for both the sink and the writing, so a line from a worker thread never
// interleaves with another and a sink is never swapped out while it runs.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

const char* levelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::debug(std::string_view line, std::string_view tag) {
    write(Level::Debug, tag, line);
}
void Log::info(std::string_view line, std::string_view tag) {
    write(Level::Info, tag, line);
}
void Log::warning(std::string_view line, std::string_view tag) {
    write(Level::Warning, tag, line);
}
void Log::error(std::string_view line, std::string_view tag) {
    write(Level::Error, tag, line);
}

void Log::write(Level level, std::string_view tag, std::string_view line) {
    std::lock_guard lock(logMutex());
    if (auto& sink = currentSink()) {
        sink(level, tag, line);
        return;
    }
    std::string text = "[";
    text += levelName(level);
    text += "] ";
    text += tag;
    text += ": ";
    text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    currentSink() = std::move(sink);
}

}  // namespace qm
