// Start-up: from process start to the first drawn frame of the title, the bundled document
// fetched over a file URL, each time as a first launch in an empty writable folder; against a
// process that only decodes the image files the title shows. Both are the same program (the
// probe), so loading the libraries costs them alike; they are started in turns. A third turn
// starts the same program doing nothing, so that the figure can also be given without what
// every process pays to start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/BenchGame.hpp"
#include "bench/support/ChildProcess.hpp"
#include "engine/core/Director.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/platform/Texture.hpp"
#include "engine/storage/Files.hpp"

namespace {

// Every image file a frame draws from.
class ImageFiles : public qm::Renderer {
public:
    void fillRect(const qm::Transform&, const qm::Rect&, qm::Color4B) override {}
    void drawTexture(const qm::Texture& texture, const qm::Rect&, const qm::Transform&,
                     const qm::Rect&, qm::Color4B) override {
        const std::string file = qm::Engine::get().files().resolve(texture.path());
        if (!file.empty() && !texture.isPlaceholder()) files.insert(file);
    }
    void endLayer(const std::function<void(Renderer&)>& drawStencil, float, bool) override {
        if (drawStencil) drawStencil(*this);
    }
    std::set<std::string> files;
};

std::vector<std::string> titleImages() {
    BenchGame game;
    if (!game.launchToTitle()) return {};
    ImageFiles images;
    game.engine().director().render(images);
    return {images.files.begin(), images.files.end()};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_StartToTitle(benchmark::State& state) {
    const std::vector<std::string> images = titleImages();
    if (images.empty()) {
        state.SkipWithError("the title did not show");
        return;
    }
    std::vector<std::string> decode{QUILLMARK_PROBE, "decode"};
    decode.insert(decode.end(), images.begin(), images.end());

    // Each launch is a first launch in an empty folder. The folders are made, and the disk
    // brought up to date, before the timing starts: an install makes its folder long before
    // the game first runs.
    namespace fs = std::filesystem;
    std::vector<std::string> dirs;
    struct Cleanup {
        std::vector<std::string>& dirs;
        ~Cleanup() {
            std::error_code ec;
            for (const auto& dir : dirs) fs::remove_all(dir, ec);
        }
    } cleanup{dirs};
    for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i) {
        std::string dir = (fs::temp_directory_path() / "quillmark-start-XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        dirs.push_back(dir);
    }
    sync();

    std::vector<double> ours, plain, empty;
    long turn = 0;
    for (auto _ : state) {
        const std::string& dir = dirs[turn];
        auto game = [&] {
            const auto r = ChildProcess::run({QUILLMARK_PROBE, "title", dir});
            if (r.firstLine == "ready") ours.push_back(r.firstLineSeconds);
            return r.firstLine == "ready";
        };
        auto baseline = [&] {
            const auto r = ChildProcess::run(decode);
            if (r.firstLine == "ready") plain.push_back(r.firstLineSeconds);
            return r.firstLine == "ready";
        };
        auto nothing = [&] {
            const auto r = ChildProcess::run({QUILLMARK_PROBE, "empty"});
            if (r.firstLine == "ready") empty.push_back(r.firstLineSeconds);
            return r.firstLine == "ready";
        };
        const bool ok =
            (turn & 1) ? game() && baseline() && nothing() : nothing() && baseline() && game();
        if (!ok) {
            state.SkipWithError("a probe did not get ready");
            return;
        }
        state.SetIterationTime(ours.back());
        ++turn;
    }
    const double o = median(ours), p = median(plain), e = median(empty);
    state.counters["ours_ms"] = o * 1e3;
    state.counters["baseline_ms"] = p * 1e3;
    state.counters["ratio"] = p > 0 ? o / p : 0;
    state.counters["process_ms"] = e * 1e3;
    state.counters["net_ratio"] = p > e ? (o - e) / (p - e) : 0;
    state.counters["images"] = double(images.size());
}

}  // namespace

BENCHMARK(BM_StartToTitle)
    ->Name("start/title")
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
