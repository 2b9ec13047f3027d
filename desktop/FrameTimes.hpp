// How long each frame of the window took to make (events, update, draw, present; not the wait
// for the next frame), written one figure a line in milliseconds when the program ends. Kept
// only when QUILLMARK_FRAME_TIMES names the file: the benchmarks read it for the hitches.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FrameTimes {
public:
    // Null when the environment asks for nothing.
    static std::unique_ptr<FrameTimes> fromEnvironment();
    explicit FrameTimes(std::string path) : path_(std::move(path)) {}
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    void add(double seconds) { seconds_.push_back(seconds); }

private:
    std::string path_;
    std::vector<double> seconds_;
};
