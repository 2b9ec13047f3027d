// The phone's launch: the host backend first, so every host call of the game reaches Java.
#include "platform/android/PhoneApplication.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/jni/JniHostBackend.hpp"

bool PhoneApplication::applicationDidFinishLaunching() {
    // The load hook has kept the VM by now: it made this object.
    qm::Engine::get().host().setBackend(
        std::make_shared<qm::JniHostBackend>(qm::JniHostBackend::loadedVm()));
    return AppDelegate::applicationDidFinishLaunching();
}
