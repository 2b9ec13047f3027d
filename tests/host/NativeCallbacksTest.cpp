// Host answers reach their listeners as custom events, on the game thread only.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EventDispatcher.hpp"
#include "host/NativeCallbacks.hpp"
#include "tests/host/HostFixture.hpp"

using NativeCallbacksTest = HostFixture;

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
    EXPECT_FALSE(engine().scheduler().hasQueued());
}
