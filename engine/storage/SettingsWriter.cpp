// One writer thread per settings file; the game thread waits for it only before showing.
#include "engine/storage/SettingsWriter.hpp"

#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"

namespace qm {

// Passes the settings text to one background thread through a single slot, pending_, guarded by
// mutex_. write fills the slot and wakes run, which takes the text out, saves it with the lock
// released, then wakes flush. The same condition variable carries both signals, so each waiter
// tests its own condition. Without a thread, write saves on the calling thread and flush has
// nothing to wait for.
SettingsWriter::SettingsWriter(std::string path) : path_(std::move(path)) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        Log::warning("no thread for the settings writer; settings are written as they change",
                     "settings");
    }
}

SettingsWriter::~SettingsWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SettingsWriter::write(std::string text) {
    if (!thread_.joinable()) {
        writeNow(text);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(text);
    }
    changed_.notify_all();
}

void SettingsWriter::flush() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    // An empty slot is not enough: run empties it before the disk work starts, and writing_ covers
    // that gap.
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void SettingsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        // Stopping still writes what is pending.
        if (!pending_) return;
        std::string text = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        // Unlocked during the disk work, so write can leave a newer text that the next round picks
        // up.
        lock.unlock();
        writeNow(text);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

void SettingsWriter::writeNow(const std::string& text) const {
    if (!Files::writeAtomically(path_, text))
        Log::error("settings could not be saved to " + path_, "settings");
}

}  // namespace qm
