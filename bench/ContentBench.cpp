// Cost of loading the stage document and of the stage-select queries, at 1, 10 and 100 times
// the bundled content. The queries a screen makes while it is built should stay under 2 ms at 10x.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "content/RapidJson.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/testing/TestEngine.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// Stand-in when the bundled document is not there: two series of 21 stages, 5 sections each.
std::string synthesisedDocument() {
    std::string stages;
    for (int id = 0; id < 42; ++id) {
        if (id) stages += ",";
        stages += R"({"stageId":)" + std::to_string(id) + R"(,"group":)" + std::to_string(id / 21) +
                  R"(,"stageName":"case","illust":"il.png","section":[)";
        for (int n = 1; n <= 5; ++n) {
            if (n > 1) stages += ",";
            stages += R"({"sectionId":)" + std::to_string(n) +
                      R"(,"top_script":"A long story text before the question.",)"
                      R"("question_image":"q.png","question":"Where is it?","hint":"Look up.",)"
                      R"("answer":"there","end_script":"And so it was.","answer_image":"a.png",)"
                      R"("trigger":0,"answer_x":300,"answer_y":200,"answer_w":80,"answer_h":80})";
        }
        stages += "]}";
    }
    return R"({"status_android":{"share_link":"s"},"data":[)" + stages + "]}";
}

std::string bundledDocument() {
    std::ifstream in(QUILLMARK_SOURCE_DIR "/endpoint/mirune/quillmark_ja.json", std::ios::binary);
    if (!in) return synthesisedDocument();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundled stages `scale` times over, each series `scale` times longer, ids renumbered to
// their positions as the game expects.
std::string scaledDocument(int scale) {
    rapidjson::Document base;
    base.Parse(bundledDocument().c_str());
    rapidjson::Document out(rapidjson::kObjectType);
    auto& alloc = out.GetAllocator();
    rapidjson::Value data(rapidjson::kArrayType);
    if (base.IsObject() && base.HasMember("data") && base["data"].IsArray()) {
        int maxGroup = 0;
        for (const auto& stage : base["data"].GetArray()) {
            if (stage.IsObject() && stage.HasMember("group") && stage["group"].IsInt()) {
                maxGroup = std::max(maxGroup, stage["group"].GetInt());
            }
        }
        int id = 0;
        for (int group = 0; group <= maxGroup; ++group) {
            for (int copy = 0; copy < scale; ++copy) {
                int lastGroup = 0;
                for (const auto& stage : base["data"].GetArray()) {
                    if (!stage.IsObject()) continue;
                    if (stage.HasMember("group") && stage["group"].IsInt()) {
                        lastGroup = stage["group"].GetInt();
                    }
                    if (lastGroup != group) continue;
                    rapidjson::Value copied(stage, alloc);
                    copied.RemoveMember("stageId");
                    copied.AddMember("stageId", id++, alloc);
                    copied.RemoveMember("group");
                    copied.AddMember("group", group, alloc);
                    data.PushBack(copied, alloc);
                }
            }
        }
    }
    out.AddMember("data", data, alloc);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    out.Accept(writer);
    return buffer.GetString();
}

struct Environment {
    Environment() {
        qm::Log::setSink([](qm::Log::Level, std::string_view, std::string_view) {});
    }
    qm::testing::TestEngine engine;
};

Environment& environment() {
    static Environment env;
    return env;
}

void BM_LoadDocument(benchmark::State& state) {
    environment();
    const std::string text = scaledDocument(static_cast<int>(state.range(0)));
    auto* stages = StageManager::getInstance();
    for (auto _ : state) {
        stages->initStageDataFromText(text);
        benchmark::DoNotOptimize(stages->stageList.data());
    }
    state.SetComplexityN(static_cast<int64_t>(stages->stageList.size()));
    state.counters["stages"] = static_cast<double>(stages->stageList.size());
    state.counters["bytes"] = static_cast<double>(text.size());
}

// What the stage select screen asks while it builds one series' list.
void BM_StageSelectQueries(benchmark::State& state) {
    environment();
    auto* stages = StageManager::getInstance();
    stages->initStageDataFromText(scaledDocument(static_cast<int>(state.range(0))));
    stages->debug_clearStage(20);
    for (auto _ : state) {
        const auto series = stages->getStageDataByGroup(0);
        int sum = 0;
        for (const auto& stage : series) sum += stages->getStageStatus(stage.stageId);
        sum += stages->getAdvancedSectionData(0).sectionId;
        sum += stages->getStageInGroupCount(0);
        sum += stages->getAllStageCount(0);
        sum += stages->getStageInGroupCountWithStatus(0, StageManager::Cleared);
        sum += stages->getStageCount(StageManager::Cleared);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(static_cast<int64_t>(stages->stageList.size()));
    state.counters["stages"] = static_cast<double>(stages->stageList.size());
}

}  // namespace

BENCHMARK(BM_LoadDocument)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
// Each stage's status looks its stage up by a walk over the list, so at large sizes the
// growth bends towards the square; the fit printed says which term dominates.
BENCHMARK(BM_StageSelectQueries)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
