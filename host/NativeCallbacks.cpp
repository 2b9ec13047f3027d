// The host's answers become custom events, always dispatched on the game thread.
#include "host/NativeCallbacks.hpp"

#include <string>

#include "content/AppInfo.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "host/HostEvents.hpp"

namespace {

// The host may answer from any of its threads; listeners touch game state, so the dispatch
// waits for the game thread. An answer that comes while the engine starts or stops has
// nobody to tell.
void post(const char* name) {
    const bool queued = qm::Engine::postToGameThread(
        [event = std::string(name)] { qm::Engine::get().events().dispatchCustom(event); });
    if (!queued)
        qm::Log::warning(std::string("host callback for ") + name +
                         " arrived with no engine running; dropped");
}

}  // namespace

void NativeCallbacks::adstirSuccess() {
    post(HostEvents::kVideoSuccess);
}
void NativeCallbacks::adstirFailed() {
    post(HostEvents::kVideoFailed);
}
void NativeCallbacks::confirmPositive() {
    post(HostEvents::kConfirmPositive);
}
void NativeCallbacks::confirmNegative() {
    post(HostEvents::kConfirmNegative);
}
void NativeCallbacks::adDidCompletePlaying() {
    post(HostEvents::kVideoCompleted);
}
void NativeCallbacks::didCloseInterstitial() {
    post(HostEvents::kInterstitialClosed);
}

bool NativeCallbacks::useOtherRectangleId() {
    // Any thread: the instance is made under a lock and the flag is atomic.
    return AppInfo::getInstance()->useOtherRectangleFlag.load();
}
