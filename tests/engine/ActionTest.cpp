// Actions on the virtual clock: values land on the right frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/FadeTo.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/core/Director.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;
using qm::testing::Harness;

namespace {

class ActionTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the scene and node are made and outlives them
    // when the members are destroyed in reverse order.
    qm::testing::TestEngine engine;
    ScenePtr scene = Scene::create();
    NodePtr node = Node::create();
    void SetUp() override {
        Harness::runScene(scene);
        scene->addChild(node);
    }
    long frame() const { return Engine::get().director().getFrameCount(); }
};

TEST_F(ActionTest, WaitThenScaleStepsLandOnTheirFrames) {
    std::vector<long> calls;
    node->runAction(Sequence::create({Wait::create(0.75), ScaleTo::create(0.25, 2.0f),
                                      CallFunc::create([&] { calls.push_back(frame()); }),
                                      ScaleTo::create(0.5, 0.5f, 1.0f)}));
    // Taken before any frame has run, so later frame numbers can be measured from the moment the
    // sequence was started.
    const long start = frame();
    Harness::advance(0.75);  // 45 frames: the wait is over, the scale not started
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    Harness::advance(0.1);  // 6 of the scale step's 15 frames
    // 6 of 15 frames is 0.4 of the way from 1 to 2, hence 1.4.
    EXPECT_NEAR(node->getScale(), 1.4f, 1e-4);
    Harness::advance(0.15);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    ASSERT_EQ(calls.size(), 1u);
    // The wait takes 45 frames and the scale 15, so the call-back shares the 60th frame with the
    // end of the scale. The counter still reads 59 there because it goes up after the actions have
    // run.
    EXPECT_EQ(calls[0] - start, 59);  // the call-back runs inside frame 60 (counted from 0)
    // The last step starts from 2.0 on both axes and takes 30 frames to reach a separate target
    // for each. Once it ends, the sequence no longer counts as running.
    Harness::advance(0.5);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, FadeAndMoveReachTheirTargets) {
    node->setOpacity(0);
    node->runAction(FadeTo::create(0.5, 255));
    node->runAction(MoveTo::create(1.0, Vec2(100, 50)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    // Both actions run side by side: after 30 frames the fade is complete, while the move is
    // halfway, at 50 of 100.
    Harness::advance(0.5);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    Harness::advance(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(ActionTest, RepeatForeverRunsUntilStopped) {
    int count = 0;
    // The returned raw pointer is just a handle for stopAction; the node keeps the action.
    Action* a = node->runAction(RepeatForever::create(
        Sequence::create({Wait::create(0.1), CallFunc::create([&] { ++count; })})));
    Harness::advance(1.0);
    // One round takes 6 frames, so the 60 frames of a second hold exactly 10. A frame lost between
    // rounds would lower the count.
    EXPECT_EQ(count, 10);
    node->stopAction(a);
    Harness::advance(1.0);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatForeverRunsAnInstantActionOnceAFrame) {
    int calls = 0;
    int waits = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // A sequence whose steps all take no time must behave like a single instant action. If a round
    // could restart within the same frame, repeating it forever would never let that frame end;
    // the limit gives 30 rounds in 30 frames.
    node->runAction(RepeatForever::create(
        Sequence::create({Wait::create(0), CallFunc::create([&] { ++waits; })})));
    Harness::advance(0.5);
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(waits, 30);
}

TEST_F(ActionTest, ASceneFadingOutRunsNoActionsOrUpdatesOnceTheFadeBegins) {
    struct Ticking : Node {
        int ticks = 0;
        void update(float) override { ++ticks; }
    };
    auto ticking = std::make_shared<Ticking>();
    scene->addChild(ticking);
    ticking->scheduleUpdate();
    int late = 0;
    // Due at 0.2 seconds, but the fade begins at 0.1, so the call-back is still pending when the
    // scene is replaced.
    node->runAction(Sequence::create({Wait::create(0.2), CallFunc::create([&] { ++late; })}));
    Harness::advance(0.1);
    const int ticksBefore = ticking->ticks;
    EXPECT_GT(ticksBefore, 0);

    auto next = Scene::create();
    auto arriving = Node::create();
    next->addChild(arriving);
    arriving->runAction(ScaleTo::create(0.5, 2.0f));
    Engine::get().director().replaceSceneWithFade(next, 0.5);
    // The old scene stops as soon as the replacement is asked for, before another frame runs.
    EXPECT_FALSE(scene->isRunning());
    // Long enough to outlast the 0.5 second fade and to pass the time at which the old scene's
    // call-back would have been due.
    Harness::advance(1.0);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(ticking->ticks, ticksBefore);
    // The scene coming in runs as usual.
    EXPECT_FLOAT_EQ(arriving->getScale(), 2.0f);
}

TEST_F(ActionTest, ActionsStopWhenTheNodeLeavesTheTree) {
    int count = 0;
    node->runAction(Sequence::create({Wait::create(0.5), CallFunc::create([&] { ++count; })}));
    // The fixture still holds the node, so it stays alive outside the tree and can be asked for
    // its action count below.
    node->removeFromParent();
    Harness::advance(1.0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ACallBackMayRemoveItsOwnNode) {
    auto doomed = Node::create();
    scene->addChild(doomed);
    bool after = false;
    // The raw pointer avoids a cycle: a shared pointer held by the call-back would make the node
    // own itself through its action.
    doomed->runAction(
        Sequence::create({CallFunc::create([raw = doomed.get()] { raw->removeFromParent(); }),
                          CallFunc::create([&] { after = true; })}));
    // With the test's reference gone, removing the node from the scene can release its last owner
    // while its own sequence is still running. The engine has to survive that and must not go on
    // to the second call-back.
    doomed.reset();
    Harness::advance(0.1);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene->getChildren().size(), 1u);  // only `node` is left
}

TEST_F(ActionTest, ActionsOfANodeNotYetInTheSceneWaitForIt) {
    auto later = Node::create();
    later->runAction(ScaleTo::create(0.5, 3.0f));
    // Time spent outside the scene doesn't count towards the action. It needs its full 0.5 seconds
    // after the node is added, and then goes from 1 to 3.
    Harness::advance(1.0);
    EXPECT_FLOAT_EQ(later->getScale(), 1.0f);
    scene->addChild(later);
    Harness::advance(0.5);
    EXPECT_FLOAT_EQ(later->getScale(), 3.0f);
}

}  // namespace
