// The host's answers become custom events, always dispatched on the game thread.
#include "host/NativeCallbacks.hpp"

#include <string>

#include "content/AppInfo.hpp"
#include "engine/Engine.hpp"
#include "engine/EventDispatcher.hpp"

namespace {

// The host may answer from any of its threads; listeners touch game state, so the dispatch
// waits for the game thread.
void post(const char* name) {
    qm::Engine::get().scheduler().runOnGameThread(
        [event = std::string(name)] { qm::Engine::get().events().dispatchCustom(event); });
}

}  // namespace

void NativeCallbacks::adstirSuccess() {
    post("adstir_callback_sccess");
}
void NativeCallbacks::adstirFailed() {
    post("adstir_callback_failed");
}
void NativeCallbacks::confirmPositive() {
    post("confirm_positive");
}
void NativeCallbacks::confirmNegative() {
    post("confirm_negative");
}
void NativeCallbacks::adDidCompletePlaying() {
    post("rewardBasedVideoAdDidCompletePlaying");
}
void NativeCallbacks::didCloseInterstitial() {
    post("did_close_interstitial");
}

bool NativeCallbacks::useOtherRectangleId() {
    // Set once when the remote settings arrive, before the host asks.
    return AppInfo::getInstance()->useOtherRectangleFlag;
}
