// One frame (update and draw, headless, 640 × 1136) of each main screen of the real game,
// against a plain SDL loop drawing the same textures at the same places on the same renderer;
// and the engine's own share of the frame (update, layout and draw submission, no pixels).
//
// The two frames are timed in turns inside one loop, so both see the same load on a shared
// machine; the figures are medians of the turns. Set QUILLMARK_BENCH_SHOTS to a folder to get
// a screenshot of each measured screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Top.hpp"
#include "bench/support/BenchGame.hpp"
#include "bench/support/OffscreenGl.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/platform/CountingRenderer.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlGraphics.hpp"
#include "engine/sdl/SdlReplay.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/text/Label.hpp"
#include "layers/ClearLayer.hpp"
#include "layers/NextLayer.hpp"
#include "layers/QuestionLayer.hpp"
#include "menus/SeriesSelect.hpp"
#include "menus/StageSelect.hpp"
#include "play/Play.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using qm::testing::Harness;

struct Screen {
    const char* name;
    // Brings the game from the title to the screen; false when it could not.
    std::function<bool(BenchGame&)> build;
    // Puts a screen whose look changes over time back where it was measured (untimed).
    std::function<void(BenchGame&)> rewind;
};

qm::Node* mainLayer() {
    auto* scene = qm::Engine::get().director().getRunningScene();
    return scene ? scene->getChildByName("main_layer") : nullptr;
}

template <class T>
T* findChild(qm::Node* parent) {
    if (!parent) return nullptr;
    for (const auto& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// The question layer's story page halfway through its typewriter.
constexpr double kTypewriterSeconds = 1.5;

void rewindTypewriter(BenchGame&) {
    auto* question = findChild<QuestionLayer>(mainLayer());
    if (!question || !question->textLabel) return;
    qm::Label& text = *question->textLabel;
    for (int i = 0; i < text.getStringLength(); ++i) {
        if (qm::Node* letter = text.getLetter(i)) {
            letter->stopAllActions();
            letter->setOpacity(0);
        }
    }
    question->animationText();
    Harness::advance(kTypewriterSeconds);
}

bool openPlay(int stageId, int sectionId) {
    Harness::runScene(Play::createScene(stageId, sectionId));
    Harness::advance(0.5);
    auto* question = findChild<QuestionLayer>(mainLayer());
    if (!question) return false;
    // Past the case card, if the section shows one, to the first story page.
    if (question->caseCard && question->caseCard->isVisible()) {
        question->caseCard->setVisible(false);
        question->caseButton->setVisible(false);
        question->setText();
    }
    Harness::advance(kTypewriterSeconds);
    return true;
}

std::vector<Screen> screens() {
    std::vector<Screen> list;
    list.push_back({"title", [](BenchGame&) { return BenchGame::mainClass() == "Top"; }, {}});
    list.push_back({"series_list",
                    [](BenchGame& game) {
                        game.show(SeriesSelect::createScene(), 1.0);
                        return BenchGame::mainClass() == "SeriesSelect";
                    },
                    {}});
    list.push_back({"stage_select",
                    [](BenchGame& game) {
                        // Every stage of the first series cleared: each cell shows its picture.
                        auto* stages = StageManager::getInstance();
                        stages->debug_clearStage(stages->getAllStageCount(0));
                        game.show(StageSelect::createScene(0), 1.0);
                        return BenchGame::mainClass() == "StageSelect";
                    },
                    {}});
    list.push_back(
        {"play_typewriter", [](BenchGame&) { return openPlay(1, 1); }, rewindTypewriter});
    list.push_back({"answer_sheet",
                    [](BenchGame&) {
                        if (!openPlay(1, 1)) return false;
                        auto* play = dynamic_cast<Play*>(mainLayer());
                        if (!play) return false;
                        if (auto* question = findChild<QuestionLayer>(play))
                            question->removeFromParent();
                        play->openClear();
                        Harness::advance(1.0);
                        auto* clear = findChild<ClearLayer>(play);
                        if (!clear) return false;
                        play->openNext(clear);
                        Harness::advance(1.0);
                        return findChild<NextLayer>(play) != nullptr;
                    },
                    {}});
    return list;
}

// Share of pixels where the plain loop's frame differs from the engine's by more than a
// rounding step: the baseline only means something while it draws the same picture.
double mismatch(qm::Graphics& graphics, qm::SdlReplay& replay, const std::string& shot) {
    const std::vector<qm::Color4B> ours = graphics.renderFrame();
    replay.replay();
    auto& sdl = static_cast<qm::SdlGraphics&>(graphics);
    std::vector<uint8_t> plain;
    if (!sdl.sdlRenderer().readFrame(plain) || plain.size() != ours.size() * 4) return 1;
    long differ = 0;
    std::vector<qm::Color4B> plainPixels(ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        const uint8_t* p = &plain[i * 4];
        plainPixels[i] = {p[0], p[1], p[2], p[3]};
        const int d = std::max(
            {std::abs(p[0] - ours[i].r), std::abs(p[1] - ours[i].g), std::abs(p[2] - ours[i].b)});
        differ += d > 8;
    }
    if (!shot.empty())
        graphics.savePng(shot, sdl.sdlRenderer().width(), sdl.sdlRenderer().height(), plainPixels);
    return ours.empty() ? 1 : double(differ) / double(ours.size());
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void frames(benchmark::State& state, BenchGame::Backend backend, const Screen& screen) {
    BenchGame game(backend);
    if (!game.ok()) {
        state.SkipWithError("this renderer is not available here");
        return;
    }
    if (!game.launchToTitle() || !screen.build(game)) {
        state.SkipWithError((std::string("could not reach the screen ") + screen.name).c_str());
        return;
    }
    qm::Graphics& graphics = game.graphics();
    auto replay = qm::SdlReplay::create(graphics);
    if (!replay) {
        state.SkipWithError("not the SDL backend");
        return;
    }
    replay->record();
    std::string shot;
    if (const char* dir = std::getenv("QUILLMARK_BENCH_SHOTS")) {
        shot = std::string(dir) + "/" + screen.name + "-" + OffscreenGl::rendererName(graphics);
        graphics.saveScreenshot(shot + ".png");
        shot += "-baseline.png";
    }
    const double differ = mismatch(graphics, *replay, shot);
    qm::Director& director = game.engine().director();
    qm::CountingRenderer counter;
    const double dt = director.getAnimationInterval();

    std::vector<double> ours, plain, share;
    long turn = 0;
    for (auto _ : state) {
        if (screen.rewind && turn % 40 == 0) {
            screen.rewind(game);
            replay->record();
        }
        auto engineFrame = [&] {
            const auto t0 = Clock::now();
            director.tick(dt);
            graphics.drawFrame();
            OffscreenGl::finish(graphics);
            ours.push_back(seconds(t0, Clock::now()));
        };
        auto plainFrame = [&] {
            const auto t0 = Clock::now();
            replay->replay();
            OffscreenGl::finish(graphics);
            plain.push_back(seconds(t0, Clock::now()));
        };
        // Turn about which goes first, so neither always finds the caches warm.
        if (turn & 1) {
            engineFrame();
            plainFrame();
        } else {
            plainFrame();
            engineFrame();
        }
        const auto t0 = Clock::now();
        director.tick(dt);
        counter.reset();
        director.render(counter);
        share.push_back(seconds(t0, Clock::now()));
        state.SetIterationTime(ours.back());
        ++turn;
    }
    const double o = median(ours), p = median(plain), s = median(share);
    state.counters["ours_ms"] = o * 1e3;
    state.counters["baseline_ms"] = p * 1e3;
    state.counters["ratio"] = p > 0 ? o / p : 0;
    state.counters["share_ms"] = s * 1e3;
    state.counters["share_of_frame"] = o > 0 ? s / o : 0;
    state.counters["draws"] = double(replay->recordedDraws());
    state.counters["mismatch"] = differ;
    state.SetLabel(OffscreenGl::rendererName(graphics));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const std::vector<Screen> all = screens();
    for (auto backend : {BenchGame::Backend::Software, BenchGame::Backend::Gl}) {
        const std::string prefix =
            backend == BenchGame::Backend::Software ? "frame/software/" : "frame/gl/";
        for (const Screen& screen : all) {
            benchmark::RegisterBenchmark(
                (prefix + screen.name).c_str(),
                [backend, &screen](benchmark::State& state) { frames(state, backend, screen); })
                ->Iterations(150)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
