// The desktop host's log: one JSON line per host call and per callback it sends.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/HostValue.hpp"

class HostLog {
public:
    // Lines kept in memory: a long run makes thousands of calls, and the file has them all.
    static constexpr std::size_t kKeptLines = 1000;

    // `path` empty: lines are only kept in memory. `clock` gives seconds (the director's
    // clock); without one every line has t = 0.
    HostLog(const std::string& path, std::function<double()> clock);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // {"t": 1.250, "call": "sendScreen", "args": ["ステージ1_1"]}
    void call(const std::string& name, const std::vector<qm::HostValue>& args);
    // {"t": 1.250, "callback": "confirmPositive"}
    void callback(const std::string& name);

    // The last kKeptLines lines written, oldest first (thread-safe copy).
    std::vector<std::string> lines() const;
    bool isOpen() const { return file_ != nullptr; }

    static std::string callLine(double t, const std::string& name,
                                const std::vector<qm::HostValue>& args);
    static std::string callbackLine(double t, const std::string& name);

private:
    void write(std::string line);

    std::function<double()> clock_;
    std::FILE* file_ = nullptr;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};
