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
#include <optional>
#include <string>
#include <vector>

#include "PlayScript.hpp"
#include "bench/support/ChildProcess.hpp"
#include "bench/support/ScaledContent.hpp"
#include "content/Singleton.hpp"
#include "content/StageManager.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"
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
// A window draws on its own; a headless run needs withDraws.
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
    env.imageSize = PlayScript::imageSizesIn(images);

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
    std::string text = play.text();

    Singleton<StageManager>::resetForTesting();
    Localize::resetForTesting();
    return text;
}

ChildProcess::Result runGame(const std::string& name, const std::string& script,
                             bool headless = true) {
    const std::string dir = QUILLMARK_BUILD_DIR "/bench-memory/" + name;
    fs::remove_all(dir);
    fs::create_directories(dir + "/data");
    std::ofstream(dir + "/play.qms") << script;
    std::vector<std::string> argv{QUILLMARK_BINARY, "--seed",   "1",
                                  "--lang",         "jp",       "--data-dir",
                                  dir + "/data",    "--script", dir + "/play.qms"};
    if (headless) argv.insert(argv.begin() + 1, "--headless");
    auto result = ChildProcess::run(argv, /*quiet=*/false, /*keepLines=*/true);
    // Kept when the run failed, or when asked to, for a look at the script and the host log.
    if (result.ok && !std::getenv("QUILLMARK_BENCH_KEEP")) fs::remove_all(dir);
    return result;
}

void BM_PeakMemory(benchmark::State& state) {
    const std::string script = withDraws(seriesScript());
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

// Sets an environment variable for the programs started meanwhile, and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const size_t at = std::min(sorted.size() - 1, size_t(p * double(sorted.size())));
    return sorted[at];
}

// The same series in a window, as a player meets it, on the display bench/run starts
// (QUILLMARK_BENCH_DISPLAY): peak memory, and every frame's time through the program's own
// window loop.
void windowed(benchmark::State& state, const char* renderDriver) {
    const char* display = std::getenv("QUILLMARK_BENCH_DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display to open a window on (bench/run starts one with Xvfb)");
        return;
    }
    const std::string script = seriesScript();
    const std::string name = std::string("window-") + renderDriver;
    const std::string times = QUILLMARK_BUILD_DIR "/bench-memory/" + name + "-frames.txt";
    ChildProcess::Result played;
    for (auto _ : state) {
        ScopedEnv video("SDL_VIDEODRIVER", "x11");
        ScopedEnv shown("DISPLAY", display);
        ScopedEnv driver("SDL_RENDER_DRIVER", renderDriver);
        ScopedEnv frames("QUILLMARK_FRAME_TIMES", times);
        played = runGame(name, script, /*headless=*/false);
        if (!played.ok) {
            state.SkipWithError("the windowed run did not finish cleanly (kept in bench-memory/)");
            return;
        }
        state.SetIterationTime(played.totalSeconds);
    }
    std::vector<double> ms;
    std::ifstream in(times);
    for (double v; in >> v;) ms.push_back(v);
    fs::remove(times);
    state.counters["peak_mib"] = played.peakMiB;
    state.counters["frames"] = double(ms.size());
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    state.counters["over_33ms"] =
        double(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 33; }));
    state.counters["over_17ms"] =
        double(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 17; }));
}

}  // namespace

BENCHMARK_CAPTURE(windowed, software, "software")
    ->Name("window/series_play/software")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(windowed, opengl, "opengl")
    ->Name("window/series_play/opengl")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_PeakMemory)
    ->Name("memory/series_play")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
