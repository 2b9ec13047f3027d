// Per-frame updates and the queue of functions handed to the game thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace qm {

class Scheduler {
public:
    // Thread-safe. `fn` runs at the start of the next frame on the game thread; queued
    // functions run in the order they were queued.
    void runOnGameThread(std::function<void()> fn);

    // Game thread: runs everything queued before this call (functions queued while they run
    // wait for the next frame).
    void runQueued();
    bool hasQueued() const;
    // Drops what is still queued and says how much that was (the engine stopping).
    std::size_t discardQueued();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace qm
