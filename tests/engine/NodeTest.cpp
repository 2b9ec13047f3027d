// Node geometry: anchors, the ignore-anchor rule of layers, scale pivots, draw order.
#include <gtest/gtest.h>

#include "engine/core/Director.hpp"
#include "engine/nodes/Layer.hpp"
#include "engine/nodes/Node.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;

namespace {

// Checks where nodes end up, in what order they are drawn and when they count as running. Each
// test first sets up its own TestEngine, which the director calls and the default layer size rely
// on. The geometry tests compare boxes with values worked out by hand, and the last test follows
// one scene through start, fade and end.
TEST(NodeTest, BoundingBoxFollowsAnchorScaleAndParent) {
    qm::testing::TestEngine te;
    auto parent = Node::create();
    parent->setPosition(100, 200);
    auto child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setScale(2);
    parent->addChild(child);
    // Scaled by 2 the size is 80 × 40, and the middle anchor puts the corner 40 and 20 before the
    // position: 10 - 40 = -30 and 10 - 20 = -10.
    EXPECT_EQ(child->getBoundingBox(), Rect(-30, -10, 80, 40));
    EXPECT_EQ(child->getWorldBoundingBox(), Rect(70, 190, 80, 40));
    // The point is 40, 20 from the world corner 70, 190; halved by the scale, that is 20, 10, the
    // child's centre.
    EXPECT_EQ(child->convertToNodeSpace(Vec2(110, 210)), Vec2(20, 10));
}

TEST(NodeTest, LayersArePlacedByTheirCornerButScaleAboutTheirCentre) {
    qm::testing::TestEngine te;
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640, 1136));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 640, 1136));
    layer->setPosition(0, 0);
    layer->setScale(0.5f);
    // Half of 640 × 1136 around the centre 320, 568 leaves a quarter free on each side: 160 and
    // 284.
    EXPECT_EQ(layer->getBoundingBox(), Rect(160, 284, 320, 568));
}

TEST(NodeTest, ChildrenDrawByZOrderThenInsertion) {
    qm::testing::TestEngine te;
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    parent->addChild(a, 2);
    parent->addChild(b, 1);
    parent->addChild(c, 2);
    const auto order = parent->getChildrenInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], b.get());
    EXPECT_EQ(order[1], a.get());
    EXPECT_EQ(order[2], c.get());
}

TEST(NodeTest, EnterAndExitFollowTheRunningScene) {
    qm::testing::TestEngine te;
    auto scene = Scene::create();
    auto child = Node::create();
    scene->addChild(child);
    EXPECT_FALSE(child->isRunning());
    Engine::get().director().runWithScene(scene);
    EXPECT_TRUE(child->isRunning());
    auto late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    child->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    // A fade's outgoing scene leaves as the fade begins (it is only drawn from then on); the
    // engine stopping halfway through the fade ends both.
    auto next = Scene::create();
    Engine::get().director().replaceSceneWithFade(next, 0.5);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    Engine::get().director().end();
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(next->isRunning());
}

}  // namespace
