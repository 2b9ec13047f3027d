// One lazily made instance per manager, kept until the process ends.
#pragma once

#include <memory>

template <class T>
class Singleton {
public:
    // Called on the game thread. Makes the instance on first use.
    static T* getInstance() {
        auto& slot = instance();
        if (!slot) slot.reset(new T());
        return slot.get();
    }

    // Tests only: destroys the instance so the next getInstance() starts from scratch.
    static void resetForTesting() { instance().reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};
