// Paging a long story as the question and novel layers page it (the desktop host counting the
// characters), against the least work that gives the same pages: each page laid out once on
// the same label. A 16 KiB story without line feeds is one page; paging it should cost about
// one layout and grow linearly with the text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "desktop/DesktopHost.hpp"
#include "engine/core/Log.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"
#include "layers/TextPager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct Environment {
    Environment() {
        qm::Log::setSink([](qm::Log::Level, std::string_view, std::string_view) {});
        host = DesktopHost::install(DesktopHostOptions{});
    }
    qm::testing::TestEngine engine{{.graphics = true, .recordingHost = false}};
    std::shared_ptr<DesktopHost> host;
};

Environment& environment() {
    static Environment env;
    return env;
}

// `bytes` of story, a line feed after every `lineLength` characters (0: none).
std::string story(std::size_t bytes, int lineLength) {
    const std::u32string sentence =
        U"雨の夜、屋敷の書斎で時計が止まった。探偵は窓の外を見て、誰も気づかない足跡に目を留めた。";
    std::string text;
    int column = 0;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        char32_t c = sentence[i % sentence.size()];
        if (lineLength > 0 && ++column > lineLength) {
            c = U'\n';
            column = 0;
        }
        qm::Utf8::append(text, c);
    }
    return text;
}

// The question layer's text label.
qm::LabelPtr pageLabel() {
    auto label = qm::Label::create("", "fonts/ipag.ttf", 36, qm::Size(560, 0));
    label->setLineHeight(40);
    return label;
}

std::vector<std::string> pageAll(qm::Label& label, const std::string& text) {
    std::vector<std::string> pages;
    const int total = TextPager::length(text);
    for (int position = 0; position < total;)
        pages.push_back(TextPager::buildPage(label, text, position, total));
    return pages;
}

void BM_Paging(benchmark::State& state) {
    environment();
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1024;
    const std::string text = story(bytes, static_cast<int>(state.range(1)));
    auto ours = pageLabel();
    auto plain = pageLabel();
    const std::vector<std::string> pages = pageAll(*ours, text);  // also warms the glyph cache
    std::vector<double> oursTimes, plainTimes;
    long turn = 0;
    for (auto _ : state) {
        auto page = [&] {
            ours->setString("");
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(pageAll(*ours, text));
            oursTimes.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        };
        auto layOut = [&] {
            plain->setString("");
            const auto t0 = Clock::now();
            for (const std::string& p : pages) plain->setString(p);
            plainTimes.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        };
        if (turn++ & 1) {
            page();
            layOut();
        } else {
            layOut();
            page();
        }
        state.SetIterationTime(oursTimes.back());
    }
    const double o = median(oursTimes), p = median(plainTimes);
    state.counters["ours_ms"] = o * 1e3;
    state.counters["baseline_ms"] = p * 1e3;
    state.counters["ratio"] = p > 0 ? o / p : 0;
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["kib"] = static_cast<double>(state.range(0));
}

}  // namespace

// Without line feeds (one page) at 4 and 16 KiB, and a story with a line feed every 30
// characters.
BENCHMARK(BM_Paging)
    ->Name("paging/story")
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({16, 30})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
