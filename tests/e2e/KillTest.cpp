// A killed game loses nothing it had shown: the program is killed with SIGKILL mid-stage and
// at random moments of scripted play, and every restart starts from what was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "E2eFixture.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The inner test is
// nested because a compiler without __has_feature could not parse the call on the same line as the
// defined check.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class KillTest : public E2eTest {
protected:
    static std::map<std::pair<int, int>, int> statuses(const std::string& data) {
        return savedFrom(data).status;
    }
    // Gives the screen name when the line is a sendScreen call and "" for any other line, so
    // callers can pass every host log line through it.
    static std::string screenOf(const std::string& line) {
        const auto calls = SavedState::parseHostLog({line});
        if (calls.empty() || calls[0].name != "sendScreen" || calls[0].args.empty()) return "";
        return calls[0].args[0];
    }
};

TEST_F(KillTest, KilledMidStageTheGameResumesWithTheProgressAsItWas) {
    const std::string data = folder("data");
    const auto env = environment(bundledDocument());

    PlayScript first(env, PlayScript::Saved{});
    first.launch();
    first.openSeriesList();
    first.enterSeries(0);
    first.playSectionRight();  // stage 0, section 1
    first.playSectionRight();  // stage 1, section 1; stage 1, section 2 is set up
    first.readQuestion();
    // Leaves the script unfinished at the stop screen, so that the kill meets a game still in play
    // and not one that has run out of commands.
    first.line("wait 600");
    // The screen name sent when the prepared section opens, ステージ1_2 for stage 1, section 2. The
    // kill comes as soon as this line is read.
    const std::string stop = fmt::format("ステージ{}_{}", first.stage(), first.section());
    const auto killed =
        GameProcess::runUntil(options("first", data, first.text()),
                              [&](const std::string& line) { return screenOf(line) == stop; });
    ASSERT_TRUE(killed.killedByUs) << killed.output;
    EXPECT_EQ(killed.signal, SIGKILL);

    const auto atKill = statuses(data);
    // 2 marks a cleared section and 1 the one that was open at the kill. The whole map is
    // compared, so an extra entry fails as well.
    EXPECT_EQ(atKill, (std::map<std::pair<int, int>, int>{{{0, 1}, 2}, {{1, 1}, 2}, {{1, 2}, 1}}));

    // The second script is planned from what the killed game left on disk. If progress were lost,
    // the writer would not arrive at stage 1, section 2 below.
    PlayScript again(env, savedFrom(data));
    again.launch();
    again.openSeriesList();
    again.enterSeries(0);
    EXPECT_EQ(again.stage(), 1);
    EXPECT_EQ(again.section(), 2);
    again.playSectionRight();
    auto run = options("again", data, again.text());
    run.hostLog = scratch_ + "/again.host.log";
    expectClean(GameProcess::run(run), "the restart");
    // The real program must send the same screens in the same order as the writer foresaw, which
    // shows that both resumed at the same place.
    EXPECT_EQ(SavedState::firstArgs(SavedState::readHostLog(run.hostLog), "sendScreen"),
              again.screens);
    EXPECT_EQ(statuses(data).at({1, 2}), 2);
}

// Each lane plays on its own data folder, over and over: plan a script from the saved state, run
// it, kill it at a random host call, then check that the disk still holds every clear the player
// was shown.
TEST_F(KillTest, RandomKillsNeverLoseAClearedSectionAndEveryRestartLoads) {
    const auto env = environment(bundledDocument());
    const std::string document = bundledDocument();
    // Between 2 and 6 lanes: 16 cores give 6, and an unknown count, reported as 0, gives 2.
    const int lanes = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 6u));
    // A few hundred kills in all; fewer under the sanitizers, which run everything slower.
    const int killsPerLane = (kSanitized ? 48 : 240) / lanes;
    std::mutex writing;  // the script writer measures with the one test engine
    int kills = 0;

    auto lane = [&](int index) {
        // A fixed seed per lane repeats the same draws of kill points each time the test runs.
        std::mt19937 random(1000 + index);
        const std::string data = folder(fmt::format("lane{}", index));
        // Kept across the restarts of a lane, so a clear shown many runs ago is still checked
        // after each later kill.
        std::set<std::pair<int, int>> shownCleared;
        int killed = 0;
        // A run that ends before its kill point adds no kill, so the number of tries is capped at
        // three times the goal to keep the loop finite.
        for (int iteration = 0; killed < killsPerLane && iteration < killsPerLane * 3;
             ++iteration) {
            // With one kill still to go the lane makes a final run to the end, so it kills one
            // time fewer than killsPerLane: 39 of 40 with six lanes.
            const bool last = killed + 1 >= killsPerLane && iteration > 0;
            std::string script;
            std::vector<std::string> screens;
            {
                // Held only while the script is planned and released before the program starts, so
                // the games themselves run side by side.
                std::lock_guard lock(writing);
                auto saved = savedFrom(data);
                bool finished = true;
                // Only group 0 counts, the series this test enters. Looking up a section that was
                // never saved adds it to saved.status as 0, which is not 2 and so means not
                // finished.
                for (const auto& stage : env.stages)
                    for (const auto& section : stage.sections)
                        if (stage.group == 0 &&
                            saved.status[{stage.stageId, section.sectionId}] != 2)
                            finished = false;
                if (finished) {
                    // The whole series is cleared: start a fresh install.
                    std::filesystem::remove_all(data);
                    std::filesystem::create_directories(data);
                    // Must go together with the data folder, or the check below would look for
                    // clears of the install just removed.
                    shownCleared.clear();
                    saved = PlayScript::Saved{};
                }
                PlayScript play(env, saved);
                play.launch();
                play.openSeriesList();
                play.enterSeries(0);
                // Up to three sections a run, fewer when the end of the epilogue comes first.
                for (int n = 0; n < 3 && !play.atEpilogueEnd(); ++n) play.playSectionRight();
                play.line("quit");
                script = play.text();
                screens = play.screens;
            }
            // Kill after a random host call; the last run of a lane goes to its end.
            const int killAt = last ? -1 : std::uniform_int_distribution<int>(1, 520)(random);
            int seen = 0;
            // Compared below with the planned screens as a prefix, since a kill cuts the list
            // short. The size is tested first because std::equal would otherwise read past the end
            // of screens.
            std::vector<std::string> shown;
            const auto result = GameProcess::runUntil(
                options(fmt::format("lane{}-{}", index, iteration), data, script),
                [&](const std::string& line) {
                    const std::string screen = screenOf(line);
                    if (!screen.empty()) shown.push_back(screen);
                    int stage = 0, section = 0;
                    // 正解1_2 gives stage 1, section 2. It is noted before the kill is decided, so
                    // even a kill on this very line requires the clear to be on disk already: the
                    // game has to save before it shows.
                    if (std::sscanf(screen.c_str(), "正解%d_%d", &stage, &section) == 2)
                        shownCleared.insert({stage, section});
                    return ++seen == killAt;
                });
            if (result.killedByUs) {
                ++killed;
            } else {
                EXPECT_TRUE(result.exited && result.status == 0)
                    << "lane " << index << " run " << iteration << ":\n"
                    << result.output;
            }
            // What the player saw is the start of what the script plays.
            EXPECT_TRUE(shown.size() <= screens.size() &&
                        std::equal(shown.begin(), shown.end(), screens.begin()))
                << "lane " << index << " run " << iteration;

            // No settings at all is fine after a very early kill, but not once a section has been
            // shown as cleared.
            const auto settings = SavedState::readSettings(data);
            EXPECT_TRUE(settings || shownCleared.empty()) << "lane " << index;
            for (const auto& entry : std::filesystem::directory_iterator(data))
                EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                    << entry.path();
            const auto saved = savedFrom(data).status;
            for (const auto& key : shownCleared) {
                auto it = saved.find(key);
                EXPECT_TRUE(it != saved.end() && it->second == 2)
                    << "lane " << index << " run " << iteration << ": stage " << key.first
                    << " section " << key.second << " was shown as cleared, then lost";
            }
            // The document may not have been stored yet, but if it is there it must match in full:
            // a half-written file fails.
            if (std::filesystem::exists(data + "/data.json")) {
                EXPECT_EQ(SavedState::readFile(data + "/data.json"), document);
            }
            // The final run adds no kill, so the loop condition alone would let the lane go on.
            if (last) break;
        }
        std::lock_guard lock(writing);
        kills += killed;
    };

    std::vector<std::thread> threads;
    // Each thread gets its own copy of the index, but the lambda refers to locals of this test, so
    // all threads must be joined before it returns.
    for (int i = 0; i < lanes; ++i) threads.emplace_back(lane, i);
    for (auto& t : threads) t.join();
    // Allows for the final run of each lane and a few tries that were not killed. Six lanes give
    // at most 6 * 39 = 234; under the sanitizer five lanes give 5 * 8 = 40, just enough.
    EXPECT_GE(kills, (kSanitized ? 40 : 200));
}

}  // namespace
