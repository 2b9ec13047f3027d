// Peak resident memory of the real quillmark program, headless, playing the first series from
// a fresh install to its epilogue by a script (the one the end-to-end runs use) with a frame
// drawn after every wait, so every screen's pictures and letters become textures as in a
// window; against the same program started and left at the title. Budgets are absolute:
// under 120 MiB, and the memory after the twentieth stage within 10 % of that after the
// second (a long play must not keep what it has seen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PlayScript.hpp"
#include "bench/support/ChildProcess.hpp"
#include "bench/support/ScaledContent.hpp"
#include "content/Singleton.hpp"
#include "content/StageManager.hpp"
#include "engine/Label.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "layers/TextPager.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

namespace {

namespace fs = std::filesystem;

// A frame drawn after every wait: a headless run draws nothing unless asked.
std::string withDraws(const std::string& script) {
    std::string out;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        const std::string line = script.substr(start, end - start);
        out += line + "\n";
        if (line.rfind("wait ", 0) == 0) out += "draw\n";
        start = end + 1;
    }
    return out;
}

// The whole first series, measured with the game's own font, as the end-to-end run writes it.
std::string seriesScript() {
    const std::string document = ScaledContent::bundled();
    qm::testing::TestEngineOptions options;
    options.graphics = true;
    qm::testing::TestEngine engine(options);
    engine.host()->setAnswer("getLanguageCode", std::string("jp"));
    Localize::resetForTesting();
    Singleton<StageManager>::resetForTesting();
    StageManager::getInstance()->initStageDataFromText(document);

    PlayScript::Environment env;
    env.stages = StageManager::getInstance()->stageList;
    env.remote = PlayScript::remoteFrom(document);
    env.pages = [](const std::string& text, float fontSize) {
        auto label = Utility::createCustomLabel("", fontSize, 640 - 80, {60, 60, 60, 255});
        label->setLineHeight(40);
        int position = 0, pages = 0;
        const int total = TextPager::length(text);
        while (position < total) {
            TextPager::buildPage(*label, text, position, total);
            ++pages;
        }
        return pages;
    };
    const std::string images = std::string(QUILLMARK_TEST_ASSETS) + "/image/";
    env.imageSize = PlayScript::pngSizesIn(images);

    PlayScript play(env, PlayScript::Saved{});
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    // The memory is printed each time a stage is left behind.
    int stagesDone = 0;
    int stage = play.stage();
    while (!play.atEpilogueEnd()) {
        play.playSectionRight();
        if (play.stage() != stage || play.atEpilogueEnd()) {
            stage = play.stage();
            play.line("memory stage-" + std::to_string(++stagesDone));
        }
    }
    play.stageListBack();
    play.line("quit");
    std::string text = withDraws(play.text());

    Singleton<StageManager>::resetForTesting();
    Localize::resetForTesting();
    return text;
}

ChildProcess::Result runGame(const std::string& name, const std::string& script) {
    const std::string dir = QUILLMARK_BUILD_DIR "/bench-memory/" + name;
    fs::remove_all(dir);
    fs::create_directories(dir + "/data");
    std::ofstream(dir + "/play.qms") << script;
    auto result = ChildProcess::run({QUILLMARK_BINARY, "--headless", "--seed", "1", "--lang", "jp",
                                     "--data-dir", dir + "/data", "--script", dir + "/play.qms"},
                                    /*quiet=*/false, /*keepLines=*/true);
    // Kept when the run failed, or when asked to, for a look at the script and the host log.
    if (result.ok && !std::getenv("QUILLMARK_BENCH_KEEP")) fs::remove_all(dir);
    return result;
}

void BM_PeakMemory(benchmark::State& state) {
    const std::string script = seriesScript();
    ChildProcess::Result played, idle;
    for (auto _ : state) {
        played = runGame("series", script);
        idle = runGame("title", "wait 3\nexpect top/btn_start.png\nquit\n");
        if (!played.ok || !idle.ok) {
            state.SkipWithError("a scripted run did not finish cleanly (kept in bench-memory/)");
            return;
        }
        state.SetIterationTime(played.totalSeconds);
    }
    // "memory stage-N RESIDENT_KIB ANONYMOUS_KIB", one a stage.
    std::map<int, std::pair<double, double>> byStage;
    for (const auto& line : played.lines) {
        int n = 0;
        long resident = 0, anonymous = 0;
        if (std::sscanf(line.c_str(), "memory stage-%d %ld %ld", &n, &resident, &anonymous) == 3)
            byStage[n] = {resident / 1024.0, anonymous / 1024.0};
    }
    const int late = std::min(20, byStage.empty() ? 0 : byStage.rbegin()->first);
    if (byStage.count(2) && byStage.count(late)) {
        state.counters["stage2_mib"] = byStage[2].first;
        state.counters["late_stage"] = late;
        state.counters["late_mib"] = byStage[late].first;
        state.counters["stage2_anon_mib"] = byStage[2].second;
        state.counters["late_anon_mib"] = byStage[late].second;
    }
    state.counters["stages"] = double(byStage.size());
    state.counters["ours_mib"] = played.peakMiB;
    state.counters["baseline_mib"] = idle.peakMiB;
    state.counters["ratio"] = idle.peakMiB > 0 ? played.peakMiB / idle.peakMiB : 0;
    state.counters["script_lines"] = double(std::count(script.begin(), script.end(), '\n'));
}

}  // namespace

BENCHMARK(BM_PeakMemory)
    ->Name("memory/series_play")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
