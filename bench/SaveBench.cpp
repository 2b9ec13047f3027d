// One settings write, flushed to disk, with the store holding what a player of the bundled
// content has (every section's status and the flags), and 10 and 100 times as much; against
// the plainest durable write of one value: temporary file, write, fsync, rename, fsync of the
// folder. The two are timed in turns. The set hands the file to a writer thread; the figure is
// until it is on disk (`flush`), and what the game thread itself pays is given too.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Settings.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The bundled content has 44 stages of one to four sections: about a hundred status keys.
constexpr int kBundledSections = 100;

bool plainDurableWrite(const std::string& dir, const std::string& text) {
    const std::string temp = dir + "plain.json.tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced || ::rename(temp.c_str(), (dir + "plain.json").c_str()) != 0)
        return false;
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool ok = ::fsync(folder) == 0;
    ::close(folder);
    return ok;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_SettingsWrite(benchmark::State& state) {
    const int scale = int(state.range(0));
    namespace fs = std::filesystem;
    // Beside the build rather than in /tmp, which may be a memory file system.
    std::string dir = QUILLMARK_BUILD_DIR "/bench-save-XXXXXX";
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no folder");
        return;
    }
    dir += "/";
    {
        // Filled through a file of its own: a set per key would rewrite the store each time.
        std::string text = "{\"FirstBoot\": false, \"SoundEnable\": true";
        for (int i = 0; i < kBundledSections * scale; ++i)
            text += ", \"StageStatus" + std::to_string(i / 3) + "-" + std::to_string(i % 3 + 1) +
                    "\": 2";
        text += "}\n";
        plainDurableWrite(dir, text);
        fs::rename(dir + "plain.json", dir + "settings.json");
    }
    qm::Settings settings(dir + "settings.json");
    std::vector<double> ours, plain, gameThread;
    long turn = 0;
    for (auto _ : state) {
        auto engineWrite = [&] {
            const auto t0 = Clock::now();
            settings.setInt("CheckHintCount", int(turn));
            gameThread.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            settings.flush();
            ours.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        };
        auto plainWrite = [&] {
            const auto t0 = Clock::now();
            plainDurableWrite(dir, "{\"CheckHintCount\": " + std::to_string(turn) + "}\n");
            plain.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        };
        if (turn & 1) {
            engineWrite();
            plainWrite();
        } else {
            plainWrite();
            engineWrite();
        }
        state.SetIterationTime(ours.back());
        ++turn;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    const double o = median(ours), p = median(plain);
    state.counters["ours_ms"] = o * 1e3;
    state.counters["baseline_ms"] = p * 1e3;
    state.counters["ratio"] = p > 0 ? o / p : 0;
    state.counters["keys"] = kBundledSections * scale + 2;
    state.counters["game_thread_ms"] = median(gameThread) * 1e3;
}

}  // namespace

BENCHMARK(BM_SettingsWrite)
    ->Name("save/settings_write")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
