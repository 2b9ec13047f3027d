// The remote configuration: fetches the document, saves it for the stage data, keeps the ad
// settings, draws ad networks, and holds the questionnaire.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/NetworkPool.hpp"
#include "content/Singleton.hpp"

namespace qm {
struct HttpResponse;
}

class AppInfo : public Singleton<AppInfo> {
public:
    struct QaData {
        std::string mes;  // the question
        std::string yes;  // first answer's label
        std::string no;   // second answer's label
    };

    // All zero, off or empty until a document has been handled. Other screens read them.
    std::vector<QaData> qaList;
    std::string shareLink;
    int trapCount = 0;
    float trapTime = 0;  // seconds
    int interstitialCount = 0;
    int tenjinStageId = 0;
    int cpeStageId = 0;
    int qaTrapCount = 0;
    int questionNum = 0;
    bool trapOn = false;
    bool rectangleOn = false;
    // The host asks for this one from its own threads.
    std::atomic<bool> useOtherRectangleFlag{false};
    int admobRatio = 0;
    int fiveRatio = 0;
    int adgRatio = 0;
    NetworkPool adIdPool;
    int lastAdId = 0;
    int trapAdmobRatio = 0;
    int trapFiveRatio = 0;
    int trapAdgRatio = 0;
    NetworkPool trapIdPool;
    int lastTrapId = 0;

    // Base URL of the configuration server ("https://host" or a file:// folder), set once by
    // start-up. Empty means there is nowhere to ask: the request fails.
    static void setEndpoint(std::string baseUrl);
    static const std::string& endpoint();

    // Runs on every usable answer once its settings and questionnaire are in, just before
    // `onComplete`; the start-up has the host prepare its rectangle ads here. Unset, nothing.
    static void setOnSettingsReady(std::function<void()> hook);

    // Fetches "<endpoint>/mirune/<appKey>.json"; returns at once. When a usable answer came
    // `onComplete` runs later on the game thread. When the request failed, the answer gives
    // no settings or no stages, or the key could change the URL's path, only `onFailure` runs
    // (if set).
    void initialize(std::string appKey, std::function<void()> onComplete,
                    std::function<void()> onFailure = {});

    // The request's answer, in the game's fixed order: parse, save "data.json", read the
    // settings, rebuild the pools, load the questionnaire, run the settings-ready hook, call back.
    // Public so tests and the fuzzer can hand it bodies directly.
    void handleResponse(const qm::HttpResponse& response, const std::function<void()>& onComplete,
                        const std::function<void()>& onFailure);

    // Network for a rectangle ad, weighted by the remote ratios; -1 when no network has a
    // weight (the show step then hides all three).
    int getUseAdId();
    // Network for the trap layer's ad, never AdGeneration: a 2 is redrawn from the rectangle
    // pool. -1 when no network other than AdGeneration can come out.
    int getUseTrapId();

    // Inside `onComplete`: the document just received, to build the stages from (once).
    std::optional<std::string> takeReceivedDocument();

    bool needSetupAdMob() const { return admobRatio > 0 || trapAdmobRatio > 0; }
    bool needSetupAdg() const { return adgRatio > 0 || trapAdgRatio > 0; }
    bool needSetupFive() const { return fiveRatio > 0 || trapFiveRatio > 0; }

    // Reads "data/qa.json" from the assets into qaList, replacing what was there.
    void initQaData();
    // The same from a text (tests and the fuzzer).
    void initQaDataFromText(std::string_view text);

    // True when the key can go into the URL as one path segment.
    static bool isUsableAppKey(std::string_view appKey);

private:
    friend class Singleton<AppInfo>;
    AppInfo() = default;

    // Saves the answer as "data.json", moving aside whatever non-file sits in its place.
    void save(std::string_view body);

    std::optional<std::string> received_;
};
