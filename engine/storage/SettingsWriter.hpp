// Writes the settings file on a thread of its own, so a flush to a busy disk does not stall
// the frame that made the change. Only the latest text matters (each one is the whole store),
// so texts handed over while one is being written replace each other. Whatever the player is
// about to be shown waits in `flush` until everything handed over is on disk.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace qm {

class SettingsWriter {
public:
    explicit SettingsWriter(std::string path);
    // Writes what is still pending first.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // Hands over the whole file's next text; written here and now when no thread can be had.
    void write(std::string text);
    // Waits until every text handed over is on disk (temporary file, fsync, rename, fsync of
    // the folder). Cheap when nothing is pending.
    void flush();

private:
    void run();
    void writeNow(const std::string& text) const;

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the rest is there
};

}  // namespace qm
