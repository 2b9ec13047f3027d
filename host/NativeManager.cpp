// Calls into the host activity. Each call looks its method up anew; a missing method is
// a normal outcome that leaves the operation's default.
#include "host/NativeManager.hpp"

#include <optional>
#include <vector>

#include "content/AppInfo.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "host/HostClasses.hpp"
#include "host/VelaFiveManager.hpp"
#include "util/WebAddress.hpp"

namespace {

using qm::HostValue;

// Turns game requests into calls on the host activity, named by method and JNI signature; the
// arguments must match that signature in order and type. An empty result means the call was not
// made, and the typed getters then fall back to a default. Rectangle ads are routed by a network
// id drawn through AppInfo: showing draws an id, hiding reads the last one back. Five is the
// exception among the networks, running in-process through VelaFiveManager.
std::optional<HostValue> callHost(const char* name, const char* signature,
                                  const std::vector<HostValue>& args = {}) {
    return qm::Engine::get().host().call(kHostActivityClass, name, signature, args);
}

// Host methods that take the place only.
void callWithPlace(const char* name, NativeManager::RectanglePlace place) {
    callHost(name, "(I)V", {static_cast<int>(place)});
}

}  // namespace

void NativeManager::setupRectangle(int count) {
    AppInfo* info = AppInfo::getInstance();
    // The three checks are independent, so one call can set up several networks. Five takes no
    // count because it keeps a single ad, made when it is shown.
    if (info->needSetupAdMob()) callHost("setupRectangle", "(I)V", {count});
    if (info->needSetupAdg()) callHost("setupAdgRectangle", "(I)V", {count});
    if (info->needSetupFive()) VelaFiveManager::setupFIVEAd();
}

void NativeManager::showRectangle(RectanglePlace place, float value) {
    AppInfo* info = AppInfo::getInstance();
    int id;
    // The trap place has its own draw and skips the rectangleOn check, so its ad is requested even
    // while the other rectangles are switched off.
    if (place == Trap) {
        id = info->getUseTrapId();
    } else {
        // Switched off remotely: not even the footer banner is touched.
        if (!info->rectangleOn) return;
        id = info->getUseAdId();
    }

    // Only one network's rectangle stays at a place: the others are hidden after the show.
    switch (id) {
        case kAdMob:
            callHost("showRectangle", "(IF)V", {static_cast<int>(place), value});
            // Takes no place: the single Five ad goes away wherever it was shown.
            VelaFiveManager::hideFIVERectangle();
            callWithPlace("hideAdgRectangle", place);
            break;
        case kFive:
            // The value is not passed on, since Five works out its position from the frame and ad
            // sizes. It also replaces its own earlier ad, so only the two host networks need
            // hiding here.
            VelaFiveManager::showFIVERectangle(place);
            callWithPlace("hideRectangle", place);
            callWithPlace("hideAdgRectangle", place);
            break;
        case kAdGeneration:
            callHost("showAdgRectangle", "(IF)V", {static_cast<int>(place), value});
            VelaFiveManager::hideFIVERectangle();
            callWithPlace("hideRectangle", place);
            break;
        // An id outside the three networks shows nothing and clears them all.
        default:
            callWithPlace("hideRectangle", place);
            VelaFiveManager::hideFIVERectangle();
            callWithPlace("hideAdgRectangle", place);
            break;
    }
    // Reached for every id, the default included; hideRectangle brings the banner back.
    callHost("hideFooterBanner", "()V");
}

void NativeManager::hideRectangle(RectanglePlace place) {
    AppInfo* info = AppInfo::getInstance();
    // Every non-trap place shares one last draw, whichever place it was made for.
    const int id = place == Trap ? info->lastTrapId : info->lastAdId;
    // Hiding one network is enough because showRectangle has already hidden the others for its
    // place.
    switch (id) {
        case kAdMob:
            callWithPlace("hideRectangle", place);
            break;
        case kFive:
            VelaFiveManager::hideFIVERectangle();
            break;
        case kAdGeneration:
            callWithPlace("hideAdgRectangle", place);
            break;
        default:
            break;
    }
    // Runs even when no network matched or when showRectangle returned early, so the banner is
    // requested after every hide.
    callHost("showFooterBanner", "()V");
}

void NativeManager::showInterstitial() {
    callHost("showInterstitial", "()V");
}

bool NativeManager::isReadyVideo() {
    const auto result = callHost("isReadyVideo", "()Z");
    // get_if gives null for another type, so a missing method and a non-boolean answer both read
    // as not ready.
    const bool* ready = result ? std::get_if<bool>(&*result) : nullptr;
    return ready && *ready;
}

void NativeManager::showVideoReward() {
    callHost("showVideoReward", "()V");
}

void NativeManager::confirmMessage(std::string message, std::string positive,
                                   std::string negative) {
    // The player's choice is not returned here: it arrives later as the confirm_positive or
    // confirm_negative event posted by NativeCallbacks.
    callHost("confirmMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {std::move(message), std::move(positive), std::move(negative)});
}

void NativeManager::shareTwitter(std::string text, std::string imagePath,
                                 std::function<void()> completion) {
    const auto result = callHost("shareTwitter", "(Ljava/lang/String;Ljava/lang/String;)V",
                                 {std::move(text), std::move(imagePath)});
    // A void method that ran still yields a non-empty result, so this tells a made call from a
    // missing method. The second test matters because invoking an empty std::function throws.
    if (result && completion) completion();
}

void NativeManager::openURL(std::string url) {
    // The address comes from the remote document or a string table: only web pages leave the
    // game, so a "javascript:", "intent:" or "file:" link never reaches the phone's browser.
    if (!WebAddress::isOpenable(url)) {
        std::string shown = url.substr(0, 80);
        // Control characters become '?' so that a line break in the address cannot split the log
        // entry. Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char
        // is signed, and would be replaced too.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        qm::Log::warning("not opening a link that is not http(s): \"" + shown + "\"", "host");
        return;
    }
    callHost("openURL", "(Ljava/lang/String;)V", {std::move(url)});
}

void NativeManager::sendScreen(std::string name) {
    callHost("sendScreen", "(Ljava/lang/String;)V", {std::move(name)});
}

void NativeManager::sendRetention(std::string text) {
    callHost("sendRetention", "(Ljava/lang/String;)V", {std::move(text)});
}

void NativeManager::sendEventToTenjin(std::string first, std::string second) {
    // The host takes one string, joined without a separator: "stage" and "3" arrive as "stage3".
    callHost("sendEventToTenjin", "(Ljava/lang/String;)V", {first + second});
}

std::string NativeManager::getLanguageCode() {
    const auto result = callHost("getLanguageCode", "()Ljava/lang/String;");
    const std::string* code = result ? std::get_if<std::string>(&*result) : nullptr;
    return code ? *code : std::string();
}

int NativeManager::getStringLength(std::string text) {
    const auto result = callHost("getStringLength", "(Ljava/lang/String;)I", {std::move(text)});
    const int* length = result ? std::get_if<int>(&*result) : nullptr;
    // 0 can mean an empty text or a missing host method; callers cannot tell which.
    return length ? *length : 0;
}

std::string NativeManager::strSubstring(std::string text, int start, int count) {
    // start and count go to the host unchecked, so their range rules are the host method's.
    const auto result = callHost("strSubstring", "(Ljava/lang/String;II)Ljava/lang/String;",
                                 {std::move(text), start, count});
    const std::string* piece = result ? std::get_if<std::string>(&*result) : nullptr;
    return piece ? *piece : std::string();
}
