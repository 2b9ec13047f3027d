// The largest input the game accepts, against its budgets: the worst document under the byte
// cap (every cap filled: 1000 stages, 20 series, 20 sections a stage, 16 choices, the rest of
// the 8 MiB in long texts) built into every screen, and the largest picture it shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/BenchGame.hpp"
#include "bench/support/ChildProcess.hpp"
#include "bench/support/ScaledContent.hpp"
#include "content/StageManager.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/platform/ImageHeader.hpp"
#include "engine/testing/Harness.hpp"
#include "menus/SeriesSelect.hpp"
#include "menus/StageSelect.hpp"
#include "play/Play.hpp"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qm::testing::Harness;

constexpr std::size_t kDocumentCap = 8u << 20;

std::string kana(std::size_t bytes) {
    std::string text;
    while (text.size() + 3 <= bytes) text += "\xe3\x81\x82";  // あ
    return text;
}

// Every cap of the stage data filled, and the bytes left over spent on stage names, which
// every cell of the stage list lays out.
std::string worstDocument() {
    rapidjson::Document bundled;
    const std::string bundledText = ScaledContent::bundled();
    bundled.Parse(bundledText.c_str());
    auto write = [&](std::size_t nameBytes) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        const std::string name = kana(nameBytes), text = kana(StageManager::kMaxTextBytes);
        w.StartObject();
        w.Key("status_android");
        bundled["status_android"].Accept(w);
        w.Key("data");
        w.StartArray();
        const int stages = static_cast<int>(StageManager::kMaxStages);
        const int lastOfFirst = stages - StageManager::kMaxSeries;  // one stage a series after
        for (int i = 0; i < stages; ++i) {
            w.StartObject();
            w.Key("stageId"), w.Int(i);
            w.Key("group"), w.Int(i <= lastOfFirst ? 0 : i - lastOfFirst);
            w.Key("stageName"), w.String(name.c_str());
            w.Key("illust"), w.String("s.png");
            w.Key("section");
            w.StartArray();
            for (std::size_t k = 1; k <= StageManager::kMaxSectionsPerStage; ++k) {
                // The first stage's sections are choice questions with long texts.
                const bool rich = i == 0;
                w.StartObject();
                w.Key("sectionId"), w.Int(static_cast<int>(k));
                for (const char* key : {"top_script", "question", "hint", "end_script"})
                    w.Key(key), w.String(rich ? text.c_str() : "");
                w.Key("question_image"), w.String("q.png");
                w.Key("answer_image"), w.String("a.png");
                w.Key("answer"), w.String("a");
                w.Key("trigger"), w.Int(rich ? 1 : 0);
                if (rich) {
                    w.Key("correct_id"), w.Int(1);
                    w.Key("choice");
                    w.StartArray();
                    for (std::size_t c = 1; c <= StageManager::kMaxChoicesPerSection; ++c) {
                        w.StartObject();
                        w.Key("choice_id"), w.Int(static_cast<int>(c));
                        w.Key("choice_name"), w.String(name.substr(0, 300).c_str());
                        w.EndObject();
                    }
                    w.EndArray();
                }
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        return std::string(buffer.GetString(), buffer.GetSize());
    };
    // The names' share of what is left under the cap, trimmed until the document fits.
    const std::size_t fixed = write(0).size();
    std::size_t perName =
        std::min((kDocumentCap - fixed) / StageManager::kMaxStages, StageManager::kMaxTextBytes);
    std::string document = write(perName);
    while (document.size() > kDocumentCap - 1024 && perName > 300) {
        perName -= 300;
        document = write(perName);
    }
    return document;
}

// The slowest of the screens, each built, entered and drawn once: the series list, the first
// series' stage list and its first stage, a choice question.
double slowestScreenMs(BenchGame& game, const std::string& document) {
    StageManager::getInstance()->initStageDataFromText(document);
    double slowest = 0;
    auto time = [&](auto make) {
        Harness::runScene(qm::Scene::create());
        const auto t0 = Clock::now();
        Harness::runScene(make());
        Harness::advance(1.0 / 60);
        game.graphics().drawFrame();
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t0).count());
    };
    time([] { return SeriesSelect::createScene(); });
    time([] { return StageSelect::createScene(0); });
    time([] { return Play::createScene(0, 1); });
    Harness::runScene(qm::Scene::create());
    return slowest * 1e3;
}

void BM_WorstDocumentScreens(benchmark::State& state) {
    const std::string worst = worstDocument();
    const std::string bundled = ScaledContent::bundled();
    BenchGame game;
    if (!game.ok() || !game.launchToTitle()) {
        state.SkipWithError("the game did not start");
        return;
    }
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        baseline = slowestScreenMs(game, bundled);
        ours = slowestScreenMs(game, worst);
        state.SetIterationTime((ours + baseline) / 1e3);
    }
    state.counters["ours_ms"] = ours;
    state.counters["baseline_ms"] = baseline;
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
    state.counters["document_bytes"] = double(worst.size());
    state.counters["stages"] = double(StageManager::getInstance()->stageList.size());
}

// The worst document (as a site folder) and the largest picture (in a copy of the assets),
// written into `root`. Done by a child process: a peak of ours in this one would show in the
// children's figures, since a spawned process starts from its parent's peak.
bool writeInputs(const std::string& root) {
    return ChildProcess::run({"/proc/self/exe", "--write-inputs", root}).ok;
}

int writeInputsHere(const std::string& root) {
    fs::create_directories(root + "/site/mirune");
    const std::string document = worstDocument();
    std::ofstream(root + "/site/mirune/quillmark_ja.json", std::ios::binary) << document;
    // Progress with every section of the first series cleared.
    fs::create_directories(root + "/cleared");
    std::ofstream settings(root + "/cleared/settings.json");
    settings << "{\"FirstBoot\": false";
    StageManager::getInstance()->initStageDataFromText(document);
    for (const auto& stage : StageManager::getInstance()->stageList)
        if (stage.group == 0)
            for (const auto& section : stage.sections)
                settings << ", \"StageStatus" << stage.stageId << "-" << section.sectionId
                         << "\": 2";
    settings << "}";
    settings.close();
    fs::copy(QUILLMARK_TEST_ASSETS, root + "/assets", fs::copy_options::recursive);
    const int side = static_cast<int>(qm::ImageHeader::kMaxSide);
    BenchGame writer;
    std::vector<qm::Color4B> pixels(static_cast<std::size_t>(side) * side);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {uint8_t(i * 7), uint8_t(i / side), uint8_t(i % 251), 255};
    if (!writer.ok() ||
        !writer.graphics().savePng(root + "/assets/image/top/bg.png", side, side, pixels))
        return 1;
    std::puts("written");
    return 0;
}

// `settings`: a data folder to start from, copied.
ChildProcess::Result runGame(const std::string& name, const std::vector<std::string>& extra,
                             const std::string& script, const std::string& settings = {}) {
    const std::string dir = QUILLMARK_BUILD_DIR "/bench-bounds/" + name;
    fs::create_directories(dir + "/data");
    if (!settings.empty()) fs::copy(settings, dir + "/data", fs::copy_options::recursive);
    // Headless runs draw only for a screenshot: each screen measured is drawn into `dir`.
    std::string text = script;
    for (auto at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@"))
        text.replace(at, 5, dir);
    std::ofstream(dir + "/play.qms") << text;
    std::vector<std::string> argv = {
        QUILLMARK_BINARY, "--headless", "--seed",         "1", "--lang", "jp", "--data-dir",
        dir + "/data",    "--script",   dir + "/play.qms"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return ChildProcess::run(argv, /*quiet=*/false);
}

// Peak memory of the real program through the title, the series list, the first stage (its
// choice question typing out) and the stage list, with the worst document; against the same
// program left at the title with the bundled one.
void BM_WorstDocumentMemory(benchmark::State& state) {
    const std::string root = QUILLMARK_BUILD_DIR "/bench-bounds";
    fs::remove_all(root);
    if (!writeInputs(root)) {
        state.SkipWithError("cannot write the document");
        return;
    }
    // The play scene from a fresh install; the stage list with the first series cleared.
    const std::string play =
        "wait 3\ntap-on top/btn_start.png\nwait 1\ntap-on series/series_0.png\nwait 3\n"
        "expect 0/play/btn_back.png\nshot @DIR@/play.png\nquit\n";
    const std::string list =
        "wait 3\ntap-on top/btn_start.png\nwait 1\ntap-on series/series_0.png\nwait 2\n"
        "expect 0/stage/btn_back.png\nshot @DIR@/list.png\nquit\n";
    ChildProcess::Result played, idle;
    for (auto _ : state) {
        played = runGame("worst-play", {"--endpoint", root + "/site"}, play);
        auto listed =
            runGame("worst-list", {"--endpoint", root + "/site"}, list, root + "/cleared");
        idle =
            runGame("title", {}, "wait 3\nexpect top/btn_start.png\nshot @DIR@/title.png\nquit\n");
        if (!played.ok || !listed.ok || !idle.ok) {
            state.SkipWithError("a scripted run did not finish cleanly (kept in bench-bounds/)");
            return;
        }
        played.peakMiB = std::max(played.peakMiB, listed.peakMiB);
        state.SetIterationTime(played.totalSeconds + listed.totalSeconds);
    }
    state.counters["ours_mib"] = played.peakMiB;
    state.counters["baseline_mib"] = idle.peakMiB;
    state.counters["ratio"] = idle.peakMiB > 0 ? played.peakMiB / idle.peakMiB : 0;
    if (!std::getenv("QUILLMARK_BENCH_KEEP")) fs::remove_all(root);
}

// Peak memory of the real program showing the title over a picture of the largest size it
// accepts; against only decoding that picture (quillmark-probe decode).
void BM_LargestPicture(benchmark::State& state) {
    const std::string root = QUILLMARK_BUILD_DIR "/bench-bounds-picture";
    fs::remove_all(root);
    const std::string picture = root + "/assets/image/top/bg.png";
    if (!writeInputs(root)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    ChildProcess::Result shown, decoded;
    for (auto _ : state) {
        shown = runGame("picture", {"--assets", root + "/assets"},
                        "wait 3\nexpect top/btn_start.png\nshot @DIR@/title.png\nquit\n");
        decoded = ChildProcess::run({QUILLMARK_PROBE, "decode", picture});
        if (!shown.ok || !decoded.ok) {
            state.SkipWithError("a run did not finish cleanly");
            return;
        }
        state.SetIterationTime(shown.totalSeconds);
    }
    state.counters["ours_mib"] = shown.peakMiB;
    state.counters["baseline_mib"] = decoded.peakMiB;
    state.counters["ratio"] = decoded.peakMiB > 0 ? shown.peakMiB / decoded.peakMiB : 0;
    state.counters["side"] = qm::ImageHeader::kMaxSide;
    if (!std::getenv("QUILLMARK_BENCH_KEEP")) fs::remove_all(root);
}

}  // namespace

// The memory figures first, while this process is still small (see writeInputs).
BENCHMARK(BM_WorstDocumentMemory)
    ->Name("bounds/worst_document_memory")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_LargestPicture)
    ->Name("bounds/largest_picture")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_WorstDocumentScreens)
    ->Name("bounds/worst_document_screens")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-inputs") return writeInputsHere(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
