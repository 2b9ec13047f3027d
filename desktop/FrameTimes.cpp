// Frame times into a file at the end, so that writing them costs no frame anything.
#include "desktop/FrameTimes.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"

std::unique_ptr<FrameTimes> FrameTimes::fromEnvironment() {
    const char* path = std::getenv("QUILLMARK_FRAME_TIMES");
    if (!path || !*path) return nullptr;
    return std::make_unique<FrameTimes>(path);
}

FrameTimes::~FrameTimes() {
    FILE* out = std::fopen(path_.c_str(), "we");
    if (!out) {
        qm::Log::warning("cannot write the frame times to " + path_);
        return;
    }
    for (double s : seconds_) std::fprintf(out, "%.3f\n", s * 1e3);
    std::fclose(out);
}
