// Session recording: one line per touch or answer, flushed at once so that a closed or killed
// window leaves a file that plays up to its last line.
#include "desktop/SessionRecorder.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace {

// The script driver takes at most an hour per wait.
constexpr long long kMaxWaitFrames = 3600LL * 60;

std::string number(float value) {
    char text[32];
    // Nine significant digits give back the same float.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

SessionRecorder::SessionRecorder(const std::string& path, const Start& start, double frameSeconds)
    : frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        qm::Log::error("cannot write the recording " + path, "desktop");
        return;
    }
    line("# A session recorded by quillmark --record; play it back with");
    line("#   quillmark --headless --script " + path);
    line("lang " + start.language);
    line("seed " + std::to_string(start.seed));
    if (start.noVideo) line("no-video");
}

SessionRecorder::~SessionRecorder() {
    if (file_) std::fclose(file_);
}

std::string SessionRecorder::seconds(long long frames, double frameSeconds) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", static_cast<double>(frames) * frameSeconds);
    return text;
}

void SessionRecorder::line(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void SessionRecorder::waitUntil(double now) {
    const long long frame = std::llround(now / frameSeconds_);
    if (frame <= writtenFrame_) return;
    for (long long left = frame - writtenFrame_; left > 0; left -= kMaxWaitFrames)
        line("wait " + seconds(std::min(left, kMaxWaitFrames), frameSeconds_));
    writtenFrame_ = frame;
}

void SessionRecorder::touch(const char* what, int finger, qm::Vec2 at, double now) {
    waitUntil(now);
    // Every move is kept, however many come in a frame: a scroll's speed depends on each one.
    line(std::string(what) + " " + std::to_string(finger) + " " + number(at.x) + " " +
         number(at.y));
}

void SessionRecorder::down(int finger, qm::Vec2 at, double now) {
    touch("down", finger, at, now);
}
void SessionRecorder::move(int finger, qm::Vec2 at, double now) {
    touch("move", finger, at, now);
}
void SessionRecorder::up(int finger, qm::Vec2 at, double now) {
    touch("up", finger, at, now);
}

void SessionRecorder::command(const std::string& text, double now) {
    waitUntil(now);
    line(text);
}

void SessionRecorder::note(const std::string& text) {
    line("# " + text);
}

void SessionRecorder::finish(double now) {
    waitUntil(now);
}
