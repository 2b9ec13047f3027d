// Custom events and hand-over to the game thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;

namespace {

TEST(EventsTest, AListenerThatRemovesBothNamesOfAPairRunsOnceAndSilencesTheOther) {
    qm::testing::TestEngine te;
    EventDispatcher& events = Engine::get().events();
    std::vector<std::string> seen;
    // The way the game waits for a host answer: both names, and the first to run clears both.
    auto both = [&](const std::string& which) {
        // The name is copied because this listener outlives the call that makes it. It is read
        // after both removals, so the dispatcher must keep a running listener alive even when that
        // listener has just removed itself.
        return [&, which] {
            events.removeCustomListeners("confirm_positive");
            events.removeCustomListeners("confirm_negative");
            seen.push_back(which);
        };
    };
    events.addCustomListener("confirm_positive", both("positive"));
    events.addCustomListener("confirm_positive", both("positive-second"));
    events.addCustomListener("confirm_negative", both("negative"));

    // The first dispatch runs "positive", which also removes "positive-second" before its turn in
    // that same dispatch. The next two dispatches find no listeners left, so the list keeps its
    // single entry.
    events.dispatchCustom("confirm_positive");
    events.dispatchCustom("confirm_negative");
    events.dispatchCustom("confirm_positive");
    EXPECT_EQ(seen, (std::vector<std::string>{"positive"}));
    EXPECT_EQ(events.customListenerCount("confirm_positive"), 0);
    EXPECT_EQ(events.customListenerCount("confirm_negative"), 0);
}

TEST(EventsTest, DispatchWithoutListenersAndListenersAddedDuringDispatch) {
    qm::testing::TestEngine te;
    EventDispatcher& events = Engine::get().events();
    // Dispatching a name without listeners must simply do nothing.
    events.dispatchCustom("nobody_listens");
    int runs = 0;
    events.addCustomListener("grow", [&] {
        ++runs;
        events.addCustomListener("grow", [&] { ++runs; });
    });
    events.dispatchCustom("grow");
    EXPECT_EQ(runs, 1);  // the listener added during the dispatch waits for the next one
    events.dispatchCustom("grow");
    // The second dispatch runs the original listener and the one added during the first: 1 + 2 =
    // 3. The listener it adds in turn waits again.
    EXPECT_EQ(runs, 3);
}

TEST(EventsTest, WorkQueuedFromAnotherThreadRunsAtTheStartOfTheNextFrameInOrder) {
    qm::testing::TestEngine te;
    qm::testing::Harness::runScene(Scene::create());
    std::vector<int> order;
    const std::thread::id gameThread = std::this_thread::get_id();
    bool onGameThread = true;
    // The index is copied into each piece of work because the loop variable is gone by the time
    // the work runs. The other captures are references to locals of the test, which are still
    // alive when the frame runs.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            Engine::get().scheduler().runOnGameThread([&, i] {
                order.push_back(i);
                onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
            });
    });
    // Joining first means all three pieces are queued before the test looks, and that the worker
    // can't be touching anything the test reads.
    worker.join();
    // Posting only queues the work; nothing has run on the worker's side.
    EXPECT_TRUE(order.empty());
    // A single frame empties the whole queue, in the order of posting.
    qm::testing::Harness::step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onGameThread);
}

// A host thread may post just before the engine stops: the work cannot run, and the log says so.
TEST(EventsTest, WorkStillQueuedWhenTheEngineStopsIsDroppedWithALogLine) {
    TempFolder folder;
    std::vector<std::string> lines;
    bool ran = false;
    {
        // The engine is built by hand in its own block, so it is destroyed at the closing brace
        // while the lines and the flag still exist to be checked.
        EngineConfig config;
        config.assetRoot = folder.path();
        config.writableDir = folder.path();
        config.headless = true;
        config.graphics = false;
        Engine engine(config);
        // Each line is copied into a string, since the view handed to the sink need not stay valid
        // after the call.
        Log::setSink([&lines](Log::Level, std::string_view, std::string_view line) {
            lines.emplace_back(line);
        });
        std::thread worker([&ran] {
            for (int i = 0; i < 2; ++i)
                Engine::get().scheduler().runOnGameThread([&ran] { ran = true; });
        });
        // The worker must finish inside the block, because it reaches the engine through
        // Engine::get() and the engine is destroyed when the block ends.
        worker.join();
    }
    // The sink refers to the local list of lines, so it is cleared before that list goes out of
    // scope.
    Log::setSink({});
    EXPECT_FALSE(ran);
    // The two dropped pieces share one line that carries their number, not a line each.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("2 piece(s) of work posted to the game thread were dropped"),
              std::string::npos);
}

}  // namespace
