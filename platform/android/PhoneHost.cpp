// The host backend of the phone build.
#include "platform/android/PhoneHost.hpp"

#include <memory>

#include "engine/Engine.hpp"
#include "engine/jni/JniHostBackend.hpp"

void installPhoneHost(qm::Engine& engine) {
    engine.host().setBackend(std::make_shared<qm::JniHostBackend>(qm::JniHostBackend::loadedVm()));
}
