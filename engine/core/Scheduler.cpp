// The queue that hands work from other threads to the game thread.
#include "engine/core/Scheduler.hpp"

namespace qm {

void Scheduler::runOnGameThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void Scheduler::runQueued() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
}

bool Scheduler::hasQueued() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

std::size_t Scheduler::discardQueued() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    // Destroyed outside the lock: what a function holds may post again as it goes.
    return dropped.size();
}

}  // namespace qm
