// The host's answers become custom events, always dispatched on the game thread.
#include "host/NativeCallbacks.hpp"

#include <string>

#include "content/AppInfo.hpp"
#include "engine/Engine.hpp"
#include "engine/EventDispatcher.hpp"
#include "host/HostEvents.hpp"

namespace {

// The host may answer from any of its threads; listeners touch game state, so the dispatch
// waits for the game thread.
void post(const char* name) {
    qm::Engine::get().scheduler().runOnGameThread(
        [event = std::string(name)] { qm::Engine::get().events().dispatchCustom(event); });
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
    // Set once when the remote settings arrive, before the host asks.
    return AppInfo::getInstance()->useOtherRectangleFlag;
}
