// The desktop host: each host method by name and exact signature, as the phone's would be.
#include "desktop/DesktopHost.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "desktop/ConfirmDialog.hpp"
#include "desktop/DesktopFivePlugin.hpp"
#include "desktop/InterstitialStandIn.hpp"
#include "desktop/RectanglePlaceholders.hpp"
#include "desktop/ShareNotice.hpp"
#include "desktop/VideoStandIn.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Utf8.hpp"
#include "host/FiveAd.hpp"
#include "host/HostClasses.hpp"
#include "host/NativeCallbacks.hpp"
#include "util/WebAddress.hpp"

// Answers host calls through a table from method name to signature and handler, filled once by the
// constructor. invoke finds the entry, logs the call and runs the handler, which returns a value,
// does nothing more, or opens an overlay. An overlay's answer comes back from its button or from a
// script through the same path: the member is cleared, the node removed, and a native callback
// sent through sendCallback. The members confirm_, video_ and interstitial_ double as the open
// flags, so they must be empty before a callback runs.
extern char** environ;

namespace {

using qm::HostValue;

// Overlay layers, bottom to top.
constexpr int kPlaceholderZ = 10;
constexpr int kNoticeZ = 20;
constexpr int kInterstitialZ = 30;
constexpr int kVideoZ = 40;
// The highest layer, so a question stays on top of a running video or interstitial.
constexpr int kConfirmZ = 50;

const std::string kString1 = "(Ljava/lang/String;)V";

// A missing argument or one of another type gives an empty string instead of an exception.
std::string stringArg(const std::vector<HostValue>& args, size_t i) {
    const std::string* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : std::string();
}

// The held type must match exactly: a float in this slot is not converted and gives 0.
int intArg(const std::vector<HostValue>& args, size_t i) {
    const int* v = i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    return v ? *v : 0;
}

float floatArg(const std::vector<HostValue>& args, size_t i) {
    const float* v = i < args.size() ? std::get_if<float>(&args[i]) : nullptr;
    return v ? *v : 0.0f;
}

// Means "handled, nothing to return". invoke returns nullopt for a method that does not exist, so
// handlers of void methods must return this instead.
const HostValue kVoid = std::monostate{};

}  // namespace

// log_ and texts_ are built from options_, not from the parameter, which has been moved from by
// then. This relies on options_ being declared first in the class.
DesktopHost::DesktopHost(DesktopHostOptions options)
    : options_(std::move(options)),
      log_(options_.hostLogPath, options_.clock,
           HostLog::FileOptions{.inDataFolder = options_.hostLogInDataFolder}),
      texts_(StandInTexts::forLanguage(options_.languageCode)) {
    five_ = std::make_shared<DesktopFivePlugin>(texts_);
    defineMethods();
}

DesktopHost::~DesktopHost() {
    // Only this host's own plugin is taken out; one that a later host has installed stays.
    if (FiveAd::plugin() == five_) FiveAd::setPlugin(nullptr);
    // The overlays' buttons call back into this host: they go with it.
    if (!qm::Engine::exists()) return;
    for (qm::Node* node :
         {static_cast<qm::Node*>(confirm_.get()), static_cast<qm::Node*>(video_.get()),
          static_cast<qm::Node*>(interstitial_.get()), static_cast<qm::Node*>(placeholders_.get())})
        if (node) node->removeFromParent();
}

std::shared_ptr<DesktopHost> DesktopHost::install(DesktopHostOptions options) {
    auto host = std::make_shared<DesktopHost>(std::move(options));
    qm::Engine::get().host().setBackend(host);
    FiveAd::setPlugin(host->five_);
    return host;
}

void DesktopHost::defineMethods() {
    // Makes the handler for one network and one direction. A showAdgRectangle call with 3 and
    // 120.0 becomes show("AdGeneration", 3, 120.0). The network pointer is kept as it is, so it
    // must outlive the table, as a string literal does.
    auto placeCall = [this](const char* network, bool show) {
        return [this, network, show](const std::vector<HostValue>& args) {
            if (show)
                ensurePlaceholders().show(network, intArg(args, 0), floatArg(args, 1));
            else
                ensurePlaceholders().hide(network, intArg(args, 0));
            return kVoid;
        };
    };
    // Has nothing to do itself, because invoke has already logged the call.
    auto logged = [](const std::vector<HostValue>&) { return kVoid; };

    methods_ = {
        {"setupRectangle", {"(I)V", logged}},
        {"setupAdgRectangle", {"(I)V", logged}},
        {"showRectangle", {"(IF)V", placeCall("AdMob", true)}},
        {"showAdgRectangle", {"(IF)V", placeCall("AdGeneration", true)}},
        {"hideRectangle", {"(I)V", placeCall("AdMob", false)}},
        {"hideAdgRectangle", {"(I)V", placeCall("AdGeneration", false)}},
        {"showFooterBanner",
         {"()V",
          [this](const std::vector<HostValue>&) {
              ensurePlaceholders().setFooterVisible(true);
              return kVoid;
          }}},
        {"hideFooterBanner",
         {"()V",
          [this](const std::vector<HostValue>&) {
              ensurePlaceholders().setFooterVisible(false);
              return kVoid;
          }}},
        {"showInterstitial",
         {"()V",
          [this](const std::vector<HostValue>&) {
              showInterstitial();
              return kVoid;
          }}},
        {"isReadyVideo",
         {"()Z", [this](const std::vector<HostValue>&) { return HostValue(options_.videoReady); }}},
        {"showVideoReward",
         {"()V",
          [this](const std::vector<HostValue>&) {
              showVideoReward();
              return kVoid;
          }}},
        {"confirmMessage",
         {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
          [this](const std::vector<HostValue>& args) {
              confirmMessage(stringArg(args, 0), stringArg(args, 1), stringArg(args, 2));
              return kVoid;
          }}},
        {"shareTwitter",
         {"(Ljava/lang/String;Ljava/lang/String;)V",
          [this](const std::vector<HostValue>& args) {
              shareTwitter(stringArg(args, 0));
              return kVoid;
          }}},
        {"openURL",
         {kString1,
          [this](const std::vector<HostValue>& args) {
              openURL(stringArg(args, 0));
              return kVoid;
          }}},
        {"sendScreen", {kString1, logged}},
        {"sendRetention", {kString1, logged}},
        {"sendEventToTenjin", {kString1, logged}},
        {"getLanguageCode",
         {"()Ljava/lang/String;",
          [this](const std::vector<HostValue>&) { return HostValue(options_.languageCode); }}},
        {"getStringLength",
         {"(Ljava/lang/String;)I",
          [](const std::vector<HostValue>& args) {
              return HostValue(static_cast<int>(qm::Utf8::count(stringArg(args, 0))));
          }}},
        {"strSubstring",
         {"(Ljava/lang/String;II)Ljava/lang/String;",
          [](const std::vector<HostValue>& args) {
              // The result must own its bytes: the string from stringArg is a temporary that ends
              // with this statement.
              return HostValue(std::string(
                  qm::Utf8::slice(stringArg(args, 0), intArg(args, 1), intArg(args, 2))));
          }}},
    };
}

std::optional<HostValue> DesktopHost::invoke(const std::string& classPath, const std::string& name,
                                             const std::string& signature,
                                             const std::vector<HostValue>& args) {
    // The one call accepted for the reachability class. It is logged and no callback follows.
    if (classPath == kReachabilityClass && name == "checkNetwork" && signature == "()V") {
        log_.call(name, args);
        return kVoid;
    }
    if (classPath != kHostActivityClass) return std::nullopt;
    const auto it = methods_.find(name);
    // A wrong signature is a missing method, as the phone's lookup would say.
    if (it == methods_.end() || it->second.signature != signature) return std::nullopt;
    // Logged before the handler runs, because a handler may send a callback at once, as
    // showVideoReward does without a video, and the log should show the call first.
    log_.call(name, args);
    // Copied: a handler may end up replacing the table's entries (it never does today).
    const Handler handler = it->second.handler;
    return handler(args);
}

void DesktopHost::sendCallback(const char* name, void (*callback)()) {
    // Logged first, so host calls the game makes from inside the callback come after it in the
    // log.
    log_.callback(name);
    callback();
}

RectanglePlaceholders& DesktopHost::ensurePlaceholders() {
    // Created on the first rectangle or footer call, hide calls included, and then kept for the
    // life of the host.
    if (!placeholders_) {
        placeholders_ = RectanglePlaceholders::create(texts_);
        qm::Engine::get().director().overlay()->addChild(placeholders_, kPlaceholderZ);
    }
    return *placeholders_;
}

void DesktopHost::confirmMessage(const std::string& message, const std::string& positive,
                                 const std::string& negative) {
    // The game asks one question at a time; a newer one takes the older one's place.
    if (confirm_) confirm_->removeFromParent();
    // A replaced dialog is dropped without an answer: the game gets one callback, for the newer
    // question.
    confirm_ = ConfirmDialog::create(message, positive, negative,
                                     [this](bool yes) { answerConfirm(yes); });
    if (confirm_) qm::Engine::get().director().overlay()->addChild(confirm_, kConfirmZ);
}

bool DesktopHost::answerConfirm(bool positive) {
    if (!confirm_) return false;
    // Emptying confirm_ first lets the callback open a new question without this one getting in
    // its way, and makes a second answer return false. The local pointer keeps the dialog alive
    // until this method returns, since the call may come from its own button.
    auto dialog = std::move(confirm_);
    dialog->removeFromParent();
    // Told before the callback, so the recorded answer precedes whatever the game does in
    // response.
    if (options_.onAnswer) options_.onAnswer(positive ? "host confirm yes" : "host confirm no");
    if (positive)
        sendCallback("confirmPositive", &NativeCallbacks::confirmPositive);
    else
        sendCallback("confirmNegative", &NativeCallbacks::confirmNegative);
    return true;
}

void DesktopHost::showVideoReward() {
    // A host with no video to show says so at once, so the waiting flow goes on.
    if (!options_.videoReady || video_) {
        // Two cases meet here. With a video already open the request is ignored without a
        // callback, as the open one will report its own end; with none open, videoReady was false
        // and the failure is sent.
        if (!video_) sendCallback("adstirFailed", &NativeCallbacks::adstirFailed);
        return;
    }
    video_ = VideoStandIn::create(
        kVideoSeconds,
        [this](bool watched) {
            auto video = std::move(video_);
            if (video) video->removeFromParent();
            // Watched to the end is the countdown's doing; closed early is the player's.
            if (!watched && options_.onAnswer) options_.onAnswer("host video failed");
            if (watched)
                sendCallback("adstirSuccess", &NativeCallbacks::adstirSuccess);
            else
                sendCallback("adstirFailed", &NativeCallbacks::adstirFailed);
        },
        texts_);
    if (video_) qm::Engine::get().director().overlay()->addChild(video_, kVideoZ);
}

bool DesktopHost::finishVideo(bool watched) {
    if (!video_) return false;
    // finish may run the lambda above, which empties video_. This copy keeps the object alive
    // until its own method has returned.
    auto video = video_;
    return video->finish(watched);
}

void DesktopHost::showInterstitial() {
    // A second request while one is open is ignored and gets no callback of its own.
    if (interstitial_) return;
    interstitial_ = InterstitialStandIn::create([this] { closeInterstitial(); }, texts_);
    if (interstitial_)
        qm::Engine::get().director().overlay()->addChild(interstitial_, kInterstitialZ);
}

bool DesktopHost::closeInterstitial() {
    if (!interstitial_) return false;
    // The same order as in answerConfirm: empty the member, remove the node, report the answer,
    // then call the game, which may show the next interstitial straight away.
    auto ad = std::move(interstitial_);
    ad->removeFromParent();
    if (options_.onAnswer) options_.onAnswer("host interstitial close");
    sendCallback("didCloseInterstitial", &NativeCallbacks::didCloseInterstitial);
    return true;
}

void DesktopHost::shareTwitter(const std::string& text) {
    // Only the first of the call's two strings is shown. The notice has no member here; the
    // overlay root holds it, so several may be up at once.
    auto notice = ShareNotice::create(texts_.shared + text, kShareNoticeSeconds);
    if (notice) qm::Engine::get().director().overlay()->addChild(notice, kNoticeZ);
}

bool DesktopHost::launchXdgOpen(const std::string& url) {
    // Looked up in PATH by posix_spawnp; the address is one argument and never meets a shell.
    std::string program = "xdg-open";
    // The list starts with the program's name and ends with a null pointer, as the exec family
    // expects. The cast is needed because the interface takes char* although it does not change
    // the strings.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, so anything but 0 means that nothing was
    // started.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Reaped out of the game thread's way so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // Blocks until the child exits, which is why it has a thread of its own. The thread holds
        // only a copy of the pid, so it does not depend on the host.
        waitpid(pid, &status, 0);
    }).detach();
    // Says that the program started, not that a page opened.
    return true;
}

void DesktopHost::openURL(const std::string& url) {
    // Checked ahead of both ways of opening, so openBrowser too receives only addresses that pass.
    if (!WebAddress::isOpenable(url)) {
        qm::Log::warning("not opening a non-web address: " + url, "desktop");
        return;
    }
    if (options_.openBrowser) {
        options_.openBrowser(url);
        return;
    }
    if (!launchXdgOpen(url)) qm::Log::info("no browser to open " + url, "desktop");
}
