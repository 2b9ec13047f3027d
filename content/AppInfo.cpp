// Remote configuration: the request, the handling of its answer, the ad draws, the questionnaire.
#include "content/AppInfo.hpp"

#include <fmt/format.h>
#include <fmt/printf.h>
#include "content/RapidJson.hpp"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>

#include "content/JsonText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

// A trap draw of AdGeneration is redrawn from the rectangle pool. Weights such as 1 against
// two billion would make that loop run for minutes, so it gives up after this many draws.
constexpr int kMaxRedraws = 100000;

std::string& endpointSlot() {
    static std::string base;
    return base;
}

std::function<void()>& settingsReadySlot() {
    static std::function<void()> hook;
    return hook;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

int intSetting(const rapidjson::Value& settings, const char* key) {
    const auto* value = member(settings, key);
    return value && value->IsInt() ? value->GetInt() : 0;
}

// Only the integer 1 switches a setting on.
bool switchSetting(const rapidjson::Value& settings, const char* key) {
    const auto* value = member(settings, key);
    return value && value->IsInt() && value->GetInt() == 1;
}

float secondsSetting(const rapidjson::Value& settings, const char* key) {
    const auto* value = member(settings, key);
    if (!value || !value->IsNumber()) return 0;
    // Out-of-range doubles have no float value; pin them to the largest one.
    constexpr double kMax = std::numeric_limits<float>::max();
    const double seconds = value->GetDouble();
    if (seconds > kMax) return std::numeric_limits<float>::max();
    if (seconds < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(seconds);
}

std::string stringSetting(const rapidjson::Value& settings, const char* key) {
    const auto* value = member(settings, key);
    if (!value || !value->IsString()) return {};
    return std::string(value->GetString(), value->GetStringLength());
}

int draw(const NetworkPool& pool) {
    return pool.at(std::rand() % pool.size());
}

}  // namespace

void AppInfo::setEndpoint(std::string baseUrl) {
    // The path we append starts with '/', so a base ending in one would give "//mirune".
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    endpointSlot() = std::move(baseUrl);
}

const std::string& AppInfo::endpoint() {
    return endpointSlot();
}

void AppInfo::setOnSettingsReady(std::function<void()> hook) {
    settingsReadySlot() = std::move(hook);
}

bool AppInfo::isUsableAppKey(std::string_view appKey) {
    if (appKey.find("..") != std::string_view::npos) return false;
    for (const char ch : appKey) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '?' || c == '#' || c == '%') return false;
        if (std::isspace(c) || std::iscntrl(c)) return false;
    }
    return true;
}

void AppInfo::initialize(std::string appKey, std::function<void()> onComplete,
                         std::function<void()> onFailure) {
    auto& engine = qm::Engine::get();
    // Failures found before any request still answer later, as a failed request would.
    auto failNow = [&engine, &onFailure](const std::string& why) {
        qm::Log::warning(why);
        if (onFailure) engine.scheduler().runOnGameThread(std::move(onFailure));
    };
    if (!isUsableAppKey(appKey)) {
        failNow("config request not sent: the app key is not a plain name");
        return;
    }
    if (endpoint().empty()) {
        failNow("config request not sent: no endpoint configured");
        return;
    }

    const std::string url = endpoint() + fmt::sprintf("/mirune/%s.json", appKey);
    engine.http().get(url, [onComplete = std::move(onComplete),
                            onFailure = std::move(onFailure)](const qm::HttpResponse& response) {
        // Looked up again rather than captured: the instance that asked may be gone in tests.
        AppInfo::getInstance()->handleResponse(response, onComplete, onFailure);
    });
}

void AppInfo::handleResponse(const qm::HttpResponse& response,
                             const std::function<void()>& onComplete,
                             const std::function<void()>& onFailure) {
    if (!response.succeeded) {
        qm::Log::warning(
            fmt::format("config request failed (status {}): {}", response.status, response.error));
        if (onFailure) onFailure();
        return;
    }

    const std::string_view body = JsonText::untilNul(response.body);
    rapidjson::Document document;
    const rapidjson::Value* settings = nullptr;
    if (JsonText::parse(document, body)) {
        const auto* status = member(document, "status_android");
        const auto* data = member(document, "data");
        // Without its settings or any stage (a cut-off body, a maintenance notice) the answer
        // gives nothing to play: it counts as a failed request, and never replaces the saved
        // stages.
        if (status && status->IsObject() && data && data->IsArray() && !data->Empty())
            settings = status;
    }
    if (!settings) {
        qm::Log::debug("parse error!!");
        qm::Log::warning("config answer has no settings or no stages; treated as a failure");
        if (onFailure) onFailure();
        return;
    }

    save(body);
    shareLink = stringSetting(*settings, "share_link");
    trapCount = intSetting(*settings, "trap_count");
    trapTime = secondsSetting(*settings, "trap_time");
    interstitialCount = intSetting(*settings, "interstitial_count");
    tenjinStageId = intSetting(*settings, "tenjin_stage_id");
    cpeStageId = intSetting(*settings, "cpe_stage_id");
    qaTrapCount = intSetting(*settings, "qa_trap_count");
    questionNum = intSetting(*settings, "question_num");
    trapOn = switchSetting(*settings, "trap_on");
    rectangleOn = switchSetting(*settings, "rectangle_on");
    useOtherRectangleFlag = switchSetting(*settings, "use_other_rectangle_id");
    admobRatio = intSetting(*settings, "admob_ratio");
    fiveRatio = intSetting(*settings, "five_ratio");
    adgRatio = intSetting(*settings, "adg_ratio");
    trapAdmobRatio = intSetting(*settings, "trap_admob_ratio");
    trapFiveRatio = intSetting(*settings, "trap_five_ratio");
    trapAdgRatio = intSetting(*settings, "trap_adg_ratio");

    adIdPool.rebuild(admobRatio, fiveRatio, adgRatio);
    trapIdPool.rebuild(trapAdmobRatio, trapFiveRatio, trapAdgRatio);

    initQaData();
    if (const auto& settingsReady = settingsReadySlot()) settingsReady();

    // The stages are built from this copy, not read back: a save that failed (a full disk)
    // must not cost the download.
    received_ = std::string(body);
    if (onComplete) onComplete();
    received_.reset();
}

std::optional<std::string> AppInfo::takeReceivedDocument() {
    auto document = std::move(received_);
    received_.reset();
    return document;
}

void AppInfo::save(std::string_view body) {
    const auto path = qm::Engine::get().files().writableDir() + "data.json";
    // A folder or a FIFO in the file's place would refuse every save, launch after launch.
    if (!qm::Files::isRegularOrMissing(path)) {
        const auto kept = qm::Files::moveAside(path);
        qm::Log::warning("data.json is not a regular file; " +
                         (kept ? "kept as " + *kept : std::string("could not move it aside")));
    }
    if (!qm::Files::writeAtomically(path, body)) qm::Log::warning("could not save data.json");
}

int AppInfo::getUseAdId() {
    lastAdId = adIdPool.empty() ? -1 : draw(adIdPool);
    return lastAdId;
}

int AppInfo::getUseTrapId() {
    if (trapIdPool.empty()) {
        lastTrapId = -1;
        return lastTrapId;
    }
    lastTrapId = draw(trapIdPool);
    if (lastTrapId != 2) return lastTrapId;

    // Redrawing from a pool of nothing but AdGeneration would never end.
    if (adIdPool.hasOtherThanAdg()) {
        for (int i = 0; i < kMaxRedraws; ++i) {
            lastTrapId = draw(adIdPool);
            if (lastTrapId != 2) return lastTrapId;
        }
    }
    lastTrapId = -1;
    return lastTrapId;
}

void AppInfo::initQaData() {
    const auto text = qm::Engine::get().files().read("data/qa.json");
    if (!text) {
        qaList.clear();
        qm::Log::debug("parse error!!");
        return;
    }
    initQaDataFromText(*text);
}

void AppInfo::initQaDataFromText(std::string_view text) {
    qaList.clear();
    rapidjson::Document document;
    if (!JsonText::parse(document, text)) {
        qm::Log::debug("parse error!!");
        return;
    }
    const auto* data = member(document, "data");
    if (!data || !data->IsArray()) return;

    for (const auto& element : data->GetArray()) {
        const auto* mes = member(element, "mes");
        const auto* yes = member(element, "yes");
        const auto* no = member(element, "no");
        // A question without its text or one of its answers can't be asked: leave it out.
        if (!mes || !mes->IsString() || !yes || !yes->IsString() || !no || !no->IsString()) {
            continue;
        }
        qaList.push_back({std::string(mes->GetString(), mes->GetStringLength()),
                          std::string(yes->GetString(), yes->GetStringLength()),
                          std::string(no->GetString(), no->GetStringLength())});
    }
}
