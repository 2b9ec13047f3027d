// Actions kept by node: stopping one node's actions leaves the others alone, and a node may
// start new actions right after stopping its old ones, even from inside one of them.
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;
using qm::testing::Harness;

namespace {

class ActionBookkeepingTest : public ::testing::Test {
protected:
    qm::testing::TestEngine engine;
    ScenePtr scene = Scene::create();
    void SetUp() override { Harness::runScene(scene); }
    NodePtr addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }
    static ActionPtr after(double seconds, int& counter) {
        return Sequence::create({Wait::create(seconds), CallFunc::create([&] { ++counter; })});
    }
};

TEST_F(ActionBookkeepingTest, StoppingOneNodeLeavesTheOthersRunning) {
    auto a = addNode(), b = addNode();
    int fromA = 0, fromB = 0;
    a->runAction(after(0.2, fromA));
    a->runAction(after(0.3, fromA));
    b->runAction(after(0.2, fromB));
    a->stopAllActions();
    EXPECT_EQ(a->getNumberOfRunningActions(), 0);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1);
    Harness::advance(0.5);
    EXPECT_EQ(fromA, 0);
    EXPECT_EQ(fromB, 1);
}

TEST_F(ActionBookkeepingTest, NewActionsRightAfterAStopRunAndCount) {
    auto node = addNode();
    int old = 0, fresh = 0, restarted = 0;
    node->runAction(after(0.2, old));
    node->stopAllActions();
    node->runAction(after(0.2, fresh));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    // From inside an action of the same node: the old ones stop, the new one runs.
    node->runAction(Sequence::create({Wait::create(0.1), CallFunc::create([&, raw = node.get()] {
                                          raw->stopAllActions();
                                          raw->runAction(after(0.2, restarted));
                                      })}));
    Harness::advance(0.15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    Harness::advance(0.5);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 0);  // stopped from inside the other action before it was due
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

}  // namespace
