// The desktop host's log: one JSON line per host call and per callback it sends.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/HostValue.hpp"

class HostLog {
public:
    // Lines kept in memory: a long run makes thousands of calls, and the file has them all.
    static constexpr std::size_t kKeptLines = 1000;
    // A log file that would grow past this is moved to "<path>.1" (replacing the one before)
    // and started anew, so a long-lived game keeps at most twice this on disk.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    struct FileOptions {
        // The data folder's own log: a link there is not followed and anything but a regular
        // file is left alone. Elsewhere (a path the player named) a pipe is written as well.
        bool inDataFolder = true;
        std::size_t maxBytes = kMaxFileBytes;
    };

    // `path` empty: lines are only kept in memory. `clock` gives seconds (the director's
    // clock); without one every line has t = 0. The file is opened without blocking: a FIFO
    // nobody reads is not waited for.
    HostLog(const std::string& path, std::function<double()> clock)
        : HostLog(path, std::move(clock), FileOptions{}) {}
    HostLog(const std::string& path, std::function<double()> clock, FileOptions options);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // {"t": 1.250, "call": "sendScreen", "args": ["ステージ1_1"]}
    void call(const std::string& name, const std::vector<qm::HostValue>& args);
    // {"t": 1.250, "callback": "confirmPositive"}
    void callback(const std::string& name);

    // The last kKeptLines lines written, oldest first (thread-safe copy).
    std::vector<std::string> lines() const;
    bool isOpen() const { return fd_ >= 0; }

    static std::string callLine(double t, const std::string& name,
                                const std::vector<qm::HostValue>& args);
    static std::string callbackLine(double t, const std::string& name);

private:
    void write(std::string line);
    bool open();
    void rotate();

    std::function<double()> clock_;
    std::string path_;
    FileOptions fileOptions_;
    int fd_ = -1;
    bool rotates_ = false;  // a regular file, so it has a size to keep bounded
    std::size_t fileBytes_ = 0;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};
