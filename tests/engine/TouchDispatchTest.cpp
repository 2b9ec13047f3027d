// Touch routing: who is asked first, who claims, who swallows, who is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/Layer.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;
using qm::testing::Harness;

namespace {

// Checks how a touch travels from the harness through the dispatcher to the listeners of nodes in
// the running scene. A probe describes one listener: the name it logs under, whether it claims a
// touch and whether it swallows it. addProbe turns that into a node with a listener, and the tests
// compare the shared log with the exact order of events they expect. The log is held by plain
// pointer, so it must exist for as long as touches are sent.
struct Probe {
    std::vector<std::string>* log;
    std::string name;
    bool claim = true;
    bool swallow = false;
};

// A 200 × 200 node at `origin` whose listener writes what it sees into the log.
NodePtr addProbe(Node& parent, Vec2 origin, const Probe& probe, int z = 0) {
    auto node = Node::create();
    node->setContentSize(Size(200, 200));
    node->setPosition(origin);
    auto listener = TouchListener::create();
    listener->setSwallowTouches(probe.swallow);
    // The probe is copied into the callbacks because callers pass a temporary. A touch outside the
    // node is declined without a log entry, so a "began" line means that the listener was asked
    // and the point was inside.
    listener->onTouchBegan = [probe, raw = node.get()](const Touch& t) {
        const Vec2 p = raw->convertToNodeSpace(t.getLocation());
        if (!Rect(0, 0, 200, 200).containsPoint(p)) return false;
        probe.log->push_back(probe.name + ":began");
        return probe.claim;
    };
    listener->onTouchMoved = [probe](const Touch&) { probe.log->push_back(probe.name + ":moved"); };
    listener->onTouchEnded = [probe](const Touch&) { probe.log->push_back(probe.name + ":ended"); };
    Engine::get().events().addTouchListener(listener, node.get());
    parent.addChild(node, z);
    return node;
}

class TouchDispatchTest : public ::testing::Test {
protected:
    // Members are built in this order, so the engine is up before the scene is created and goes
    // away after it.
    qm::testing::TestEngine engine;
    ScenePtr scene = Scene::create();
    std::vector<std::string> log;

    void SetUp() override { Harness::runScene(scene); }
};

TEST_F(TouchDispatchTest, OnlyTheUpperSwallowingNodeSeesATapWhereTwoOverlap) {
    addProbe(*scene, Vec2(100, 100), {&log, "lower", true, true});
    addProbe(*scene, Vec2(200, 200), {&log, "upper", true, true});
    // The squares cover 100 to 300 and 200 to 400, so 250 lies in both. The node added later is on
    // top and keeps the touch to itself.
    Harness::tap(Vec2(250, 250));
    EXPECT_EQ(log, (std::vector<std::string>{"upper:began", "upper:ended"}));
}

TEST_F(TouchDispatchTest, DrawOrderDecidesWhoIsAskedFirst) {
    // Added first but with the higher z-order: drawn on top, so asked first.
    addProbe(*scene, Vec2(100, 100), {&log, "high-z", false, false}, 5);
    addProbe(*scene, Vec2(100, 100), {&log, "low-z", false, false}, 1);
    Harness::tap(Vec2(150, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"high-z:began", "low-z:began"}));
}

TEST_F(TouchDispatchTest, ClaimsDecideWhoHearsMovesAndEnds) {
    struct Case {
        const char* what;
        Probe upper;
        Probe lower;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"refused touch passes below",
         {&log, "upper", false, true},
         {&log, "lower", true, false},
         {"upper:began", "lower:began", "lower:moved", "lower:ended"}},
        {"claim without swallow: both hear the touch",
         {&log, "upper", true, false},
         {&log, "lower", true, false},
         {"upper:began", "lower:began", "upper:moved", "lower:moved", "upper:ended",
          "lower:ended"}},
        {"swallowing claimer hides the touch",
         {&log, "upper", true, true},
         {&log, "lower", true, false},
         {"upper:began", "upper:moved", "upper:ended"}},
    };
    // The old probes are removed for each case, and the lower one is added first so that the upper
    // one is drawn over it. Moves and ends are logged without a bounds check, so they depend on
    // the claim alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        scene->removeAllChildren();
        addProbe(*scene, Vec2(100, 100), c.lower);
        addProbe(*scene, Vec2(100, 100), c.upper);
        Harness::down(1, Vec2(150, 150));
        Harness::move(1, Vec2(160, 150));
        Harness::up(1, Vec2(160, 150));
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatchTest, HiddenNodesAndNodesOutsideTheRunningSceneAreSkipped) {
    auto parent = Node::create();
    scene->addChild(parent);
    NodePtr hiddenByParent = addProbe(*parent, Vec2(100, 100), {&log, "hidden-parent", true, true});
    parent->setVisible(false);
    NodePtr hidden = addProbe(*scene, Vec2(100, 100), {&log, "hidden", true, true});
    hidden->setVisible(false);
    ScenePtr other = Scene::create();
    NodePtr offstage = addProbe(*other, Vec2(100, 100), {&log, "offstage", true, true});
    // Order -1 puts the visible probe beneath the others. Each of them claims and swallows, so if
    // a single one were asked, its name would be in the log and this probe would hear nothing.
    addProbe(*scene, Vec2(100, 100), {&log, "visible", true, false}, -1);

    Harness::tap(Vec2(150, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"visible:began", "visible:ended"}));
}

// Stands in for a scroll view: shows its children only inside its own 100 × 100 square.
class Window : public Node {
public:
    // The rectangle is in the window's own coordinates, so with the window at 100, 100 it shows
    // 100 to 200 of the scene.
    std::optional<Rect> getChildClipRect() const override { return Rect(0, 0, 100, 100); }
};

TEST_F(TouchDispatchTest, NodesHiddenByAScrollViewsClipCannotBeTouched) {
    auto window = std::make_shared<Window>();
    window->setPosition(100, 100);
    scene->addChild(window);
    // The probe spans 100…300 in both directions; the window shows only 100…200 of it.
    addProbe(*window, Vec2(0, 0), {&log, "inside", true, true});
    Harness::tap(Vec2(250, 250));
    EXPECT_TRUE(log.empty());
    Harness::tap(Vec2(150, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"inside:began", "inside:ended"}));
}

TEST_F(TouchDispatchTest, FingersAreTrackedSeparately) {
    addProbe(*scene, Vec2(0, 0), {&log, "left", true, true});
    addProbe(*scene, Vec2(300, 0), {&log, "right", true, true});
    Harness::down(1, Vec2(50, 50));
    Harness::down(2, Vec2(350, 50));
    Harness::move(2, Vec2(360, 50));
    // Lifting the first finger ends only the left probe's touch; the right one still gets its own
    // end afterwards.
    Harness::up(1, Vec2(50, 50));
    Harness::up(2, Vec2(360, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"left:began", "right:began", "right:moved",
                                             "left:ended", "right:ended"}));
}

TEST_F(TouchDispatchTest, ARemovedNodeHearsNothingMore) {
    NodePtr node = addProbe(*scene, Vec2(100, 100), {&log, "gone", true, true});
    Harness::down(1, Vec2(150, 150));
    // The node has claimed the finger by now, yet the claim ends with its removal and the lift
    // isn't delivered.
    node->removeFromParent();
    Harness::up(1, Vec2(150, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"gone:began"}));
}

TEST_F(TouchDispatchTest, TouchesAreIgnoredWhileAFadeRuns) {
    ScenePtr next = Scene::create();
    addProbe(*next, Vec2(100, 100), {&log, "next", true, true});
    Engine::get().director().replaceSceneWithFade(next, 0.5);
    Harness::tap(Vec2(150, 150));
    EXPECT_TRUE(log.empty());
    // The fade lasts 0.5 s, so this step finishes it, and the same tap that was dropped before now
    // reaches the new scene.
    Harness::advance(0.5);
    Harness::tap(Vec2(150, 150));
    EXPECT_EQ(log, (std::vector<std::string>{"next:began", "next:ended"}));
}

TEST_F(TouchDispatchTest, AListenerMayRemoveItsOwnNodeWhileHandlingATouch) {
    auto node = Node::create();
    node->setContentSize(Size(200, 200));
    auto listener = TouchListener::create();
    listener->onTouchBegan = [](const Touch&) { return true; };
    // The callback holds a raw pointer, as a shared one would keep the node alive and spoil the
    // test. Removal may drop the last reference to the node, so nothing after that line uses raw;
    // the log belongs to the fixture.
    listener->onTouchEnded = [raw = node.get(), this](const Touch&) {
        raw->removeFromParent();
        log.push_back("removed");
    };
    Engine::get().events().addTouchListener(listener, node.get());
    scene->addChild(node);
    node.reset();  // only the tree holds it now
    Harness::tap(Vec2(50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
