// Stands in for the phone's host activity on Linux: answers every host call, draws its own
// dialogs and ad stand-ins above the game, and logs calls and callbacks as JSON lines.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/HostLog.hpp"
#include "desktop/StandInTexts.hpp"
#include "engine/platform/HostBackend.hpp"

class ConfirmDialog;
class DesktopFivePlugin;
class InterstitialStandIn;
class RectanglePlaceholders;
class VideoStandIn;

struct DesktopHostOptions {
    std::string languageCode = "jp";
    bool videoReady = true;
    std::string hostLogPath;          // empty: lines are kept in memory only
    bool hostLogInDataFolder = true;  // false: a path the player named elsewhere
    // Seconds for the log lines; the director's clock in the program.
    std::function<double()> clock;
    // How an http(s) address is opened; empty means xdg-open, when it is installed.
    std::function<void(const std::string&)> openBrowser;
    // Told of every answer given to the host's overlays, as a script line ("host confirm
    // yes"), whether a finger or a script gave it (session recording).
    std::function<void(const std::string& scriptLine)> onAnswer;
};

// Game thread. The overlays sit on the director's overlay root, which the game's own node
// queries never see, like the phone's system windows above the game.
class DesktopHost : public qm::HostBackend {
public:
    static constexpr double kVideoSeconds = 3.0;
    static constexpr double kShareNoticeSeconds = 2.0;

    explicit DesktopHost(DesktopHostOptions options);
    ~DesktopHost() override;

    // Makes a host, registers it for the host activity and reachability calls and installs
    // its Five plugin.
    static std::shared_ptr<DesktopHost> install(DesktopHostOptions options);

    std::optional<qm::HostValue> invoke(const std::string& classPath, const std::string& name,
                                        const std::string& signature,
                                        const std::vector<qm::HostValue>& args) override;

    // What the player (or a script) does with the overlays; false when none is open.
    bool answerConfirm(bool positive);
    bool finishVideo(bool watched);
    bool closeInterstitial();

    bool isConfirmOpen() const { return confirm_ != nullptr; }
    bool isVideoOpen() const { return video_ != nullptr; }
    bool isInterstitialOpen() const { return interstitial_ != nullptr; }
    // Null until the first rectangle or footer call.
    RectanglePlaceholders* placeholders() const { return placeholders_.get(); }
    std::shared_ptr<DesktopFivePlugin> fivePlugin() const { return five_; }
    HostLog& log() { return log_; }

    // Runs xdg-open with the address as its one argument, without a shell; false when it is
    // not installed or cannot start.
    static bool launchXdgOpen(const std::string& url);

private:
    using Handler = std::function<std::optional<qm::HostValue>(const std::vector<qm::HostValue>&)>;
    struct Method {
        std::string signature;
        Handler handler;
    };
    void defineMethods();
    void sendCallback(const char* name, void (*callback)());
    RectanglePlaceholders& ensurePlaceholders();

    void confirmMessage(const std::string& message, const std::string& positive,
                        const std::string& negative);
    void showVideoReward();
    void showInterstitial();
    void shareTwitter(const std::string& text);
    void openURL(const std::string& url);

    DesktopHostOptions options_;
    HostLog log_;
    const StandInTexts& texts_;
    std::map<std::string, Method> methods_;
    std::shared_ptr<ConfirmDialog> confirm_;
    std::shared_ptr<VideoStandIn> video_;
    std::shared_ptr<InterstitialStandIn> interstitial_;
    std::shared_ptr<RectanglePlaceholders> placeholders_;
    std::shared_ptr<DesktopFivePlugin> five_;
};
