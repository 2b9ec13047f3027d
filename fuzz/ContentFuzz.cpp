// Feeds arbitrary bytes to the three readers of outside data: the stage data loader, the
// config response handler and the questionnaire loader, then runs the queries over the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/AppInfo.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "util/ContentPaths.hpp"

namespace {

qm::testing::TestEngine& environment() {
    static qm::testing::TestEngine engine;
    // The test engine keeps every log line; millions of runs would pile them up.
    static const bool quiet = [] {
        qm::Log::setSink([](qm::Log::Level, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    return engine;
}

void walk(const StageManager& stages) {
    for (const auto& stage : stages.stageList) {
        (void)ContentPaths::isSafeName(stage.illust);
        (void)stages.getStageStatus(stage.stageId);
        (void)stages.getNextSection(stage.stageId);
        for (const auto& section : stage.sections) {
            (void)ContentPaths::isSafeName(section.questionImage);
            (void)stage.getSectionData(section.sectionId);
        }
    }
    for (int group = 0; group <= stages.groupCount; ++group) {
        (void)stages.getAdvancedSectionData(group);
        (void)stages.getStageCount(StageManager::Open, group);
        (void)stages.getAllStageCount(group);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& engine = environment();
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto* stages = StageManager::getInstance();
    stages->initStageDataFromText(text);
    walk(*stages);

    auto* info = AppInfo::getInstance();
    info->initQaDataFromText(text);

    qm::HttpResponse response;
    response.succeeded = true;
    response.status = 200;
    response.body = text;
    info->handleResponse(
        response, [] {}, [] {});
    (void)info->getUseAdId();
    (void)info->getUseTrapId();

    // What the handler saved is what the next launch loads.
    stages->initialize();
    walk(*stages);

    if (engine.host()) engine.host()->clear();
    return 0;
}
