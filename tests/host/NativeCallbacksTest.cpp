// Host answers reach their listeners as custom events, on the game thread only.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/AppInfo.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "host/NativeCallbacks.hpp"
#include "tests/host/HostFixture.hpp"

using NativeCallbacksTest = HostFixture;

// These tests call the callbacks as the host would and check what the game thread then hears. An
// answer given on a host thread is only queued; the listeners run when the scheduler's queue is
// run on the game thread. The rectangle flag is the exception, since it is read directly and
// returned at once. The last test repeats both kinds of call from several threads while engines
// come and go.
TEST_F(NativeCallbacksTest, EachCallbackPostsItsEventOnTheNextGameThreadTurn) {
    const std::vector<std::pair<std::function<void()>, std::string>> table = {
        {NativeCallbacks::adstirSuccess, "adstir_callback_sccess"},
        {NativeCallbacks::adstirFailed, "adstir_callback_failed"},
        {NativeCallbacks::confirmPositive, "confirm_positive"},
        {NativeCallbacks::confirmNegative, "confirm_negative"},
        {NativeCallbacks::adDidCompletePlaying, "rewardBasedVideoAdDidCompletePlaying"},
        {NativeCallbacks::didCloseInterstitial, "did_close_interstitial"},
    };
    std::vector<std::string> heard;
    for (const auto& [callback, event] : table)
        engine().events().addCustomListener(event,
                                            [&heard, name = event] { heard.push_back(name); });

    const std::thread::id gameThread = std::this_thread::get_id();
    for (const auto& [callback, event] : table) {
        SCOPED_TRACE(event);
        heard.clear();
        // The host calls from one of its own threads.
        std::thread hostThread(callback);
        // The callback has fully returned after the join, so the empty list below shows that it
        // queued its event and did not dispatch it on its own thread.
        hostThread.join();
        EXPECT_TRUE(heard.empty()) << "dispatched before the game thread ran";
        engine().scheduler().runQueued();
        EXPECT_EQ(heard, std::vector<std::string>{event});
        EXPECT_EQ(std::this_thread::get_id(), gameThread);
    }
    EXPECT_TRUE(host()->calls().empty());
}

TEST_F(NativeCallbacksTest, OtherRectangleIdAnswersTheRemoteFlagAndPostsNothing) {
    EXPECT_FALSE(NativeCallbacks::useOtherRectangleId());
    info()->useOtherRectangleFlag = true;
    EXPECT_TRUE(NativeCallbacks::useOtherRectangleId());
    // The caller needs the flag as a return value, so nothing may be left waiting in the queue.
    EXPECT_FALSE(engine().scheduler().hasQueued());
}

// The host answers from its own threads whenever it likes, also while the engine starts and
// stops and before the remote settings exist: nothing may crash or race, and an answer with
// no engine to take it is logged and dropped.
TEST(NativeCallbacksThreadsTest, AnswersWhileEnginesStartAndStopAreQueuedOrDropped) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "quillmark-threads-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::atomic<int> dropped{0};
    // Host threads can log while this thread reads the count, so the count is atomic.
    qm::Log::setSink([&dropped](qm::Log::Level, std::string_view, std::string_view line) {
        if (line.find("dropped") != std::string_view::npos) ++dropped;
    });
    // With the settings gone, the first answers from the host threads come before anything here
    // has created them again.
    AppInfo::resetForTesting();

    std::atomic<bool> stop{false};
    std::vector<std::thread> hostThreads;
    for (int t = 0; t < 3; ++t) {
        hostThreads.emplace_back([&stop] {
            while (!stop) {
                NativeCallbacks::confirmPositive();
                (void)NativeCallbacks::useOtherRectangleId();
                std::this_thread::yield();
            }
        });
    }
    for (int round = 0; round < 30; ++round) {
        qm::EngineConfig config;
        config.assetRoot = pattern;
        config.writableDir = pattern;
        config.headless = true;
        config.graphics = false;
        qm::Engine engine(config);
        int heard = 0;
        engine.events().addCustomListener("confirm_positive", [&heard] { ++heard; });
        // This write happens while the host threads may be reading the same flag through
        // useOtherRectangleId, so the flag has to tolerate both at once.
        AppInfo::getInstance()->useOtherRectangleFlag = round % 2 == 1;
        // One answer from this thread, given after the listener is in place, makes the check for
        // at least one event hold even if no host thread gets a turn in this round.
        NativeCallbacks::confirmPositive();
        for (int frame = 0; frame < 3; ++frame) {
            std::this_thread::yield();
            engine.scheduler().runQueued();
        }
        EXPECT_GE(heard, 1);
    }
    // Nothing is left to take the answers now.
    while (dropped == 0) std::this_thread::yield();
    stop = true;
    // The threads must be finished before the sink is replaced and the settings are reset, because
    // until then they can still log into the counter and read the flag.
    for (auto& thread : hostThreads) thread.join();
    qm::Log::setSink({});
    AppInfo::resetForTesting();
    fs::remove_all(pattern);
    EXPECT_GT(dropped.load(), 0);
}
