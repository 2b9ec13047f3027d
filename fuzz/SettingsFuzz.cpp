// Feeds arbitrary bytes to the settings store as its saved file: loading never crashes, a file
// it cannot read is kept aside untouched, and whatever it loads it writes back and reads again
// to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/Settings.hpp"

namespace {

const std::string& folder() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string& path = *new std::string([] {
        // Every set is flushed to disk: memory-backed storage keeps the runs quick.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "quillmark-settings-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        qm::Log::setSink([](qm::Log::Level, std::string_view, std::string_view) {});
        return pattern;
    }());
    static const bool cleaned = [] {
        std::atexit([] { std::filesystem::remove_all(path); });
        return true;
    }();
    (void)cleaned;
    return path;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = folder();
    const std::string file = dir + "/settings.json";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    qm::Settings settings(file);
    const bool keptAside = std::filesystem::exists(file + ".corrupt-1");
    if (keptAside && readAll(file + ".corrupt-1") != bytes) std::abort();

    // Round trip: one set writes everything loaded; a new store reads the same values back.
    settings.setInt("fuzz-marker", static_cast<int>(size));
    settings.flush();
    qm::Settings again(file);
    if (std::filesystem::exists(file + ".corrupt-2")) std::abort();
    if (again.getInt("fuzz-marker", -1) != static_cast<int>(size)) std::abort();
    for (const char* key : {"FirstBoot", "SoundEnable", "StageStatus1-1", "CheckHintCount"}) {
        if (settings.getBool(key, true) != again.getBool(key, true)) std::abort();
        if (settings.getBool(key, false) != again.getBool(key, false)) std::abort();
        if (settings.getInt(key, 7) != again.getInt(key, 7)) std::abort();
    }
    return 0;
}
