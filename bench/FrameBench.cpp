// One representative frame drawn headless at 640 × 1136 — a full-screen background, 40
// sprites, 10 labels holding 300 Japanese letters, one clipping node — against a plain SDL loop
// drawing the same textures at the same places; and the engine's own share (update, layout,
// draw submission) with the counting renderer. The engine frame should stay within 1.3× the
// plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/ClippingNode.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/platform/CountingRenderer.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlReplay.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"

using namespace qm;

namespace {

// Thirty letters without the three full stops; the ten labels that use it in the scene make up the
// 300.
const char* kText =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。";  // 30 letters

// Members are destroyed in reverse order, so the replay and the labels go before the engine they
// were made with.
struct Frame {
    std::unique_ptr<testing::TestEngine> te;
    std::vector<LabelPtr> labels;
    std::unique_ptr<SdlReplay> replay;
};

// Paints a w × h image row by row, saves it and returns its path for Sprite::create. The name is
// appended directly, so dir must end in a slash; paint is a plain function pointer, so only
// lambdas without captures fit.
std::string png(Graphics& g, const std::string& dir, const std::string& name, int w, int h,
                Color4B (*paint)(int, int)) {
    std::vector<Color4B> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = paint(x, y);
    const std::string path = dir + name;
    g.savePng(path, w, h, pixels);
    return path;
}

Frame& frame() {
    // The lambda runs once, on the first call; every later call returns the same scene, so changes
    // one benchmark makes to a label remain for the next.
    static Frame f = [] {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Frame f;
        testing::TestEngineOptions options;
        options.graphics = true;
        options.assetRoot = QUILLMARK_TEST_ASSETS;
        f.te = std::make_unique<testing::TestEngine>(options);
        Graphics* g = f.te->engine().graphics();
        if (!g) {
            std::fprintf(stderr, "no graphics\n");
            std::exit(1);
        }
        const std::string dir = f.te->writableDir();
        const auto bg = png(*g, dir, "bg.png", 640, 1136, [](int x, int y) {
            // The divisors keep the gradient within a byte: 639 / 3 is 213 and 1135 / 5 is 227.
            return Color4B{uint8_t(x / 3), uint8_t(y / 5), 160, 255};
        });
        std::vector<std::string> icons;
        for (int i = 0; i < 4; ++i) {
            icons.push_back(
                png(*g, dir, "icon" + std::to_string(i) + ".png", 64, 64, [](int x, int y) {
                    const int dx = x - 32, dy = y - 32;
                    // A disc of radius 30, opaque inside and fully transparent outside: at x = 62,
                    // y = 32 the sum is exactly 900, so that pixel is already clear.
                    return Color4B{200, 80, 40, uint8_t(dx * dx + dy * dy < 900 ? 255 : 0)};
                }));
        }
        const auto stencil = png(*g, dir, "mask.png", 300, 300, [](int x, int y) {
            const int dx = x - 150, dy = y - 150;
            return Color4B{255, 255, 255, uint8_t(dx * dx + dy * dy < 140 * 140 ? 255 : 0)};
        });

        auto scene = Scene::create();
        auto background = Sprite::create(bg);
        background->setPosition(320, 568);
        scene->addChild(background);
        for (int i = 0; i < 40; ++i) {
            auto s = Sprite::create(icons[i % 4]);
            // Eight columns and five rows: sprite 39 lands in column 7, row 4, at (565, 460).
            s->setPosition(float(40 + (i % 8) * 75), float(100 + (i / 8) * 90));
            // Every third sprite, from 0 to 39, is translucent, 14 in all.
            s->setOpacity(i % 3 ? 255 : 180);
            scene->addChild(s);
        }
        for (int i = 0; i < 10; ++i) {
            auto label = Label::create(kText, "fonts/ipag.ttf", 28, Size(560, 0));
            label->setTextColor(Color4B{250, 250, 250, 255});
            label->setPosition(320, float(1100 - i * 60));
            scene->addChild(label);
            f.labels.push_back(label);
        }
        auto clip = ClippingNode::create(Sprite::create(stencil));
        clip->setPosition(320, 650);
        auto picture = Sprite::create(bg);
        picture->setScale(0.5f);
        clip->addChild(picture);
        scene->addChild(clip);
        testing::Harness::runScene(scene);
        // Recorded after the scene is running and while all labels still hold kText.
        f.replay = SdlReplay::create(*g);
        f.replay->record();
        return f;
    }();
    return f;
}

void BM_EngineFrame(benchmark::State& state) {
    Graphics& g = *frame().te->engine().graphics();
    for (auto _ : state) g.drawFrame();
}

void BM_PlainSdlFrame(benchmark::State& state) {
    SdlReplay& replay = *frame().replay;
    for (auto _ : state) replay.replay();
    state.counters["draws"] = double(replay.recordedDraws());
}

// Update, one label relayout and draw submission, with no pixels.
void BM_EngineShare(benchmark::State& state) {
    // Each pass ticks a fixed sixtieth of a second, whatever the real time, then swaps the text
    // before rendering, so the new string is part of that pass's render.
    Frame& f = frame();
    Director& director = f.te->engine().director();
    CountingRenderer counter;
    int flip = 0;
    for (auto _ : state) {
        director.tick(1.0 / 60);
        // Odd passes set the short text and even ones the full one, so consecutive passes never
        // set an equal string.
        f.labels[0]->setString((++flip & 1) ? "名前はまだ無い。" : kText);
        // Cleared before each render, so the textures figure describes the last frame, not a sum.
        counter.reset();
        director.render(counter);
    }
    state.counters["textures"] = double(counter.textures);
}

// Alternates 300 letters with 30 in one label, so the reported time averages a long and a short
// setString, including the string copy. Nothing is rendered here.
void BM_LabelLayout300(benchmark::State& state) {
    Frame& f = frame();
    std::string text;
    for (int i = 0; i < 10; ++i) text += kText;
    int flip = 0;
    for (auto _ : state) f.labels[1]->setString((++flip & 1) ? text : std::string(kText));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Time per iteration in the benchmark's own unit; a name reported again overwrites its
        // earlier time.
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// The two frame benchmarks share a unit, so their times divide directly, and they are registered
// ahead of those that change the labels.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineShare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelLayout300)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    frame();  // set up before timing starts
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto e = reporter.times.find("BM_EngineFrame");
    const auto p = reporter.times.find("BM_PlainSdlFrame");
    // A filter can leave either one out, and then no ratio is printed. Times of 2.6 and 2.0 ms
    // would print 1.30x.
    if (e != reporter.times.end() && p != reporter.times.end() && p->second > 0)
        std::printf("engine frame / plain SDL frame: %.2fx (aim: at most 1.30x)\n",
                    e->second / p->second);
    // Released by hand, dependents first, so the engine is gone before static destruction begins.
    frame().replay.reset();
    frame().labels.clear();
    frame().te.reset();
    benchmark::Shutdown();
    return 0;
}
