// The trap ad layer: the jittered height asked for, the close button, and the touch block.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/AppInfo.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/NodeQuery.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "host/NativeManager.hpp"
#include "host/TrapAd.hpp"
#include "util/Localize.hpp"

using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

// Runs the trap layer in an engine with graphics and reads its effects from the recorded host
// calls and the node tree. The engine member is built before the constructor body and destroyed
// after the destructor body, so it exists whenever the singletons are reset. The trap pool holds
// network 0 alone, which makes each created layer ask the host for a rectangle. One test samples
// the heights, and the other follows a layer from opening to closing.
class TrapAdTest : public ::testing::Test {
protected:
    TrapAdTest() {
        AppInfo::resetForTesting();
        Localize::resetForTesting();
        // AdMob for the trap, so each request reaches the host with its height.
        AppInfo::getInstance()->trapIdPool.rebuild(1, 0, 0);
    }
    ~TrapAdTest() override {
        te_.engine().director().end();
        AppInfo::resetForTesting();
        Localize::resetForTesting();
    }
    // The heights of the trap rectangles the host was asked to show.
    std::vector<float> trapHeights() {
        std::vector<float> out;
        // The name is tested before the arguments are read, because other calls may carry none,
        // and std::get throws if the type differs.
        for (const auto& call : te_.host()->calls())
            if (call.name == "showRectangle" && std::get<int>(call.args[0]) == NativeManager::Trap)
                out.push_back(std::get<float>(call.args[1]));
        return out;
    }
    qm::testing::TestEngine te_{qm::testing::TestEngineOptions{.graphics = true}};
};

TEST_F(TrapAdTest, EachOpeningAsksForOneOfSixHeightsInFramePixels) {
    // A frame of 1136 pixels makes frame pixels and design units the same.
    te_.engine().director().setFrameSize(640, 1136);
    // The fixed seed makes the run repeatable, and 300 openings are ample to meet all six heights.
    qm::Random::seed(7);
    std::map<float, int> seen;
    for (int i = 0; i < 300; ++i) {
        te_.host()->clear();
        ASSERT_NE(TrapAd::create(), nullptr);
        const auto heights = trapHeights();
        ASSERT_EQ(heights.size(), 1u);
        ++seen[heights[0]];
    }
    std::set<float> values;
    for (const auto& [value, count] : seen) values.insert(value);
    // The heights start at 320 and rise in steps of 30, up to 320 + 5 × 30 = 470.
    EXPECT_EQ(values, (std::set<float>{320, 350, 380, 410, 440, 470}));

    // Another frame height scales the same six.
    te_.engine().director().setFrameSize(360, 568);
    te_.host()->clear();
    TrapAd::create();
    // A frame height of 568 is half of 1136, so 350 is asked for as 175 and doubling brings it
    // back. The width of 360 is not half of 640, which shows that only the height sets the scale.
    const float half = trapHeights().at(0) * 2;
    EXPECT_TRUE(values.count(half)) << half;
}

TEST_F(TrapAdTest, CloseHidesTheAdRunsOnCloseWhenSetAndRemovesTheLayer) {
    for (bool withOnClose : {false, true}) {
        SCOPED_TRACE(withOnClose);
        auto scene = qm::Scene::create();
        int below = 0;
        auto under = qm::Node::create();
        under->setContentSize(scene->getContentSize());
        auto listener = qm::TouchListener::create();
        // Counts the touches that get past the trap to the node beneath it.
        listener->onTouchBegan = [&](const qm::Touch&) {
            ++below;
            return true;
        };
        te_.engine().events().addTouchListener(listener, under.get());
        scene->addChild(under);
        auto trap = TrapAd::create();
        ASSERT_NE(trap, nullptr);
        EXPECT_FALSE(trap->getOnClose());
        int closed = 0;
        if (withOnClose) trap->setOnClose([&] { ++closed; });
        trap->setPosition(320, 568);
        scene->addChild(trap);
        TrapAd* raw = trap.get();
        // Leaves the scene as the layer's owner. The raw pointer is good only until the close
        // button removes the layer, so it is not used after that.
        trap.reset();
        Harness::runScene(scene);
        Harness::step();
        EXPECT_EQ(raw->getBoundingBox().size, qm::Size(640, 1136));

        auto* close = NodeQuery::findTopmostVisible(scene.get(), "0/popup/btn_close.png");
        ASSERT_NE(close, nullptr);
        EXPECT_FLOAT_EQ(close->getPositionY(), close->getContentSize().height / 2 + 140);
        EXPECT_FLOAT_EQ(close->getPositionX(), 320);

        // This point misses the close button but lies over the node below, so the open trap has to
        // block it. The same tap after closing must raise the count to 1.
        Harness::tap({320, 900});
        EXPECT_EQ(below, 0);

        te_.host()->clear();
        ASSERT_TRUE(Harness::tapOn("0/popup/btn_close.png"));
        // Only rectangle and banner calls matter here, so other host calls during the tap are left
        // out.
        std::vector<std::string> rectangleCalls;
        for (const auto& name : te_.host()->names())
            if (name.find("Rectangle") != std::string::npos ||
                name.find("Banner") != std::string::npos)
                rectangleCalls.push_back(name);
        EXPECT_EQ(rectangleCalls, (std::vector<std::string>{"hideRectangle", "showFooterBanner"}));
        // Closing without a callback must do everything else just the same.
        EXPECT_EQ(closed, withOnClose ? 1 : 0);
        EXPECT_EQ(NodeQuery::findByClass(scene.get(), "TrapAd"), nullptr);
        Harness::tap({320, 900});
        EXPECT_EQ(below, 1);
    }
}

}  // namespace
