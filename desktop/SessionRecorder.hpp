// Writes what a player does as a script the driver can play back: touches and host answers,
// each after a wait counted in whole frames, so that a headless replay reaches the same state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/math/Vec2.hpp"

class SessionRecorder {
public:
    struct Start {
        std::string language;
        uint32_t seed = 0;
        bool noVideo = false;
    };

    // Opens (truncates) `path` and writes how the session starts. ok() says whether it could.
    SessionRecorder(const std::string& path, const Start& start, double frameSeconds);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool ok() const { return file_ != nullptr; }

    // `now` is the game clock in seconds; only whole frames of it count.
    void down(int finger, qm::Vec2 at, double now);
    void move(int finger, qm::Vec2 at, double now);
    void up(int finger, qm::Vec2 at, double now);
    // A script line as written ("host confirm yes").
    void command(const std::string& line, double now);
    // A remark for whoever reads the file.
    void note(const std::string& text);
    // The last wait, so that the replay runs as long as the session did.
    void finish(double now);

    // Seconds of `frames` whole frames, written so that reading them back gives the same count.
    static std::string seconds(long long frames, double frameSeconds);

private:
    void touch(const char* what, int finger, qm::Vec2 at, double now);
    void waitUntil(double now);
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    double frameSeconds_;
    long long writtenFrame_ = 0;
};
