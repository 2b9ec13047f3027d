// One lazily made instance per manager, kept until the process ends.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singleton {
public:
    // Any thread (the host asks some managers from its own): the first caller makes the
    // instance under a lock, every later one only reads the published pointer.
    static T* getInstance() {
        auto& slot = instance();
        if (T* made = slot.published.load(std::memory_order_acquire)) return made;
        std::lock_guard lock(slot.mutex);
        if (!slot.owned) {
            slot.owned.reset(new T());
            slot.published.store(slot.owned.get(), std::memory_order_release);
        }
        return slot.owned.get();
    }

    // Tests only, with no other thread using the instance: destroys it so the next
    // getInstance() starts from scratch.
    static void resetForTesting() {
        auto& slot = instance();
        std::lock_guard lock(slot.mutex);
        slot.published.store(nullptr, std::memory_order_release);
        slot.owned.reset();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    struct Slot {
        std::mutex mutex;
        std::atomic<T*> published{nullptr};
        std::unique_ptr<T> owned;
    };
    static Slot& instance() {
        static Slot slot;
        return slot;
    }
};
