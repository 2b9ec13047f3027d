// How building the stage select and setting up a section grow with the content: the bundled
// stages 1, 2 and 20 times over, the whole first series cleared so every cell shows its picture.
// 20× (880 stages) is near the most the stage data takes (1000 stages; more are dropped as it
// loads). Judged by the slope: the cost per unit of content at 20× against that at 2×, which a
// cache barely moves and an algorithm worse than linear does. The data folder is in memory
// (/dev/shm when there is one), so the section set-up's settings write costs no disk flush: the
// write is measured on its own by the save benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchGame.hpp"
#include "bench/support/ScaledContent.hpp"
#include "content/RapidJson.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/platform/HostBackend.hpp"
#include "engine/platform/HostCalls.hpp"
#include "engine/testing/Harness.hpp"
#include "layers/QuestionLayer.hpp"
#include "menus/StageSelect.hpp"
#include "play/Play.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Clock = std::chrono::steady_clock;
using qm::testing::Harness;

// The first series' sections of a document, each cleared, as the settings file holds them.
// Written before the engine starts: a set per section, each rewriting the file, would take
// minutes at a hundred times the content.
void writeClearedSettings(const std::string& dir, const std::string& document) {
    rapidjson::Document doc;
    doc.Parse(document.c_str());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("FirstBoot");
    writer.Bool(false);
    for (const auto& stage : doc["data"].GetArray()) {
        if (stage["group"].GetInt() != 0) continue;
        for (const auto& section : stage["section"].GetArray()) {
            const std::string key = "StageStatus" + std::to_string(stage["stageId"].GetInt()) +
                                    "-" + std::to_string(section["sectionId"].GetInt());
            writer.Key(key.c_str());
            writer.Int(StageManager::Cleared);
        }
    }
    writer.EndObject();
    std::ofstream(dir + "settings.json") << buffer.GetString();
}

// Answers the language and nothing else, keeping no record: the desktop host logs every
// call, and a list asking for thousands of image paths would measure that log, which the
// phone does not have.
class QuietHost : public qm::HostBackend {
public:
    std::optional<qm::HostValue> invoke(const std::string&, const std::string& name,
                                        const std::string&,
                                        const std::vector<qm::HostValue>&) override {
        if (name == "getLanguageCode") return qm::HostValue(std::string("jp"));
        return std::nullopt;
    }
};

// The game at the title with the content `scale` times over.
struct ScaledGame {
    explicit ScaledGame(int scale) : document(ScaledContent::scaled(scale)) {
        std::string pattern = std::filesystem::is_directory("/dev/shm")
                                  ? "/dev/shm/quillmark-growth-XXXXXX"
                                  : "/tmp/quillmark-growth-XXXXXX";
        dir = std::string(mkdtemp(pattern.data())) + "/";
        writeClearedSettings(dir, document);
        game = std::make_unique<BenchGame>(BenchGame::Backend::Software, dir);
        ok = game->ok() && game->launchToTitle();
        game->engine().host().setBackend(std::make_shared<QuietHost>());
        // Parsed here: at a thousand times the content the document is past the size a
        // download may have, and the figure is the game's cost, not the cap.
        rapidjson::Document parsed;
        parsed.Parse<rapidjson::kParseIterativeFlag>(document.data(), document.size());
        StageManager::getInstance()->initStageDataFromDocument(parsed);
    }
    ~ScaledGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string document;
    std::string dir;
    std::unique_ptr<BenchGame> game;
    bool ok = false;
};

// The median turn: a flush to disk or another process now and then would move a mean.
void report(benchmark::State& state, int scale, std::vector<double> times) {
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    }
    state.counters["scale"] = scale;
    state.counters["stages"] = double(StageManager::getInstance()->stageList.size());
}

void BM_StageSelectBuild(benchmark::State& state) {
    const int scale = int(state.range(0));
    ScaledGame scaled(scale);
    if (!scaled.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The list shown before stays alive (off screen) while the next one is built, so its
    // pictures are still decoded: the figure is the building, not the image files.
    qm::ScenePtr shown = StageSelect::createScene(0);
    std::vector<double> times;
    for (auto _ : state) {
        Harness::runScene(qm::Scene::create());
        const auto t0 = Clock::now();
        auto next = StageSelect::createScene(0);
        Harness::runScene(next);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        state.SetIterationTime(times.back());
        shown = std::move(next);
    }
    report(state, scale, std::move(times));
}

void BM_SectionSetUp(benchmark::State& state) {
    const int scale = int(state.range(0));
    ScaledGame scaled(scale);
    if (!scaled.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    // A stage halfway through the first series, whose second section is set up again and
    // again, as after a right answer.
    const int stageId = StageManager::getInstance()->getStageInGroupCount(0) / 2;
    Harness::runScene(Play::createScene(stageId, 1));
    Harness::advance(0.5);
    auto* scene = qm::Engine::get().director().getRunningScene();
    auto* play = scene ? dynamic_cast<Play*>(scene->getChildByName("main_layer")) : nullptr;
    if (!play) {
        state.SkipWithError("no play scene");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        // Each set-up opens a question layer; the old ones go first, untimed.
        for (const auto& child : std::vector(play->getChildren()))
            if (dynamic_cast<QuestionLayer*>(child.get())) child->removeFromParent();
        const auto t0 = Clock::now();
        play->setIllust(stageId, 2, false);
        play->setProgress(2);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        state.SetIterationTime(times.back());
    }
    report(state, scale, std::move(times));
}

}  // namespace

BENCHMARK(BM_StageSelectBuild)
    ->Name("growth/stage_select")
    ->Arg(1)
    ->Arg(2)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionSetUp)
    ->Name("growth/section_setup")
    ->Arg(1)
    ->Arg(2)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
