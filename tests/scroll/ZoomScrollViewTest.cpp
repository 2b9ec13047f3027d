// The zoomable scroll view as a finger sees it: pinch limits, offset limits, the swallow switch.
#include <gtest/gtest.h>

#include "engine/core/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"
#include "util/MiruneScrollView.hpp"

using namespace qm;
using qm::testing::Harness;

namespace {

// The illustration's set-up: a 600 × 800 view at (20, 100) onto a 600 × 1200 picture, zoom 1…2,
// no bounce, the top of the picture at the top of the view.
class ZoomScrollViewTest : public ::testing::Test {
protected:
    qm::testing::TestEngine engine;
    ScenePtr scene = Scene::create();
    NodePtr holder = Node::create();  // the view's parent, with a listener of its own below it
    std::shared_ptr<MiruneScrollView> view = MiruneScrollView::create();
    int holderBegan = 0;

    void SetUp() override {
        ASSERT_TRUE(view);
        view->setViewSize(Size(600, 800));
        view->setContentSize(Size(600, 1200));
        view->setDirection(ZoomScrollView::Direction::Both);
        view->setBounceable(false);
        view->setMaxScale(2.0f);
        view->setMinScale(1.0f);
        view->setZoomScale(1.0f);
        view->setContentOffset(view->minContainerOffset());
        view->setPosition(20, 100);
        holder->addChild(view);
        scene->addChild(holder);
        auto below = TouchListener::create();
        below->onTouchBegan = [this](const Touch&) {
            ++holderBegan;
            return true;
        };
        Engine::get().events().addTouchListener(below, holder.get());
    }
    void start() { Harness::runScene(scene); }
};

TEST_F(ZoomScrollViewTest, StartsWithThePictureTopAtTheViewTop) {
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -400));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    // The node's box is the view, whatever the content's size.
    EXPECT_EQ(view->getBoundingBox(), Rect(20, 100, 600, 800));
    EXPECT_EQ(view->getContentSize(), Size(600, 1200));
}

TEST_F(ZoomScrollViewTest, PinchZoomsAboutTheFingersAndStopsAtTheLimits) {
    start();
    view->setContentOffset(Vec2(0, -200));
    // Content point under the centre (320, 500) in design space = (300, 400) in the view.
    const Vec2 centre(320, 500);
    const Vec2 before = view->getContainer()->convertToNodeSpace(centre);
    Harness::pinch(centre, 100, 150, 0.2);
    EXPECT_NEAR(view->getZoomScale(), 1.5f, 1e-4);
    const Vec2 after = view->getContainer()->convertToNodeSpace(centre);
    EXPECT_NEAR(after.x, before.x, 0.01);
    EXPECT_NEAR(after.y, before.y, 0.01);

    Harness::pinch(centre, 100, 600, 0.2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    Harness::pinch(centre, 500, 50, 0.2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    // Zooming back out leaves the content covering the view.
    const Vec2 o = view->getContentOffset();
    EXPECT_GE(o.y, view->minContainerOffset().y);
    EXPECT_LE(o.y, 0.0f);
    EXPECT_FLOAT_EQ(o.x, 0.0f);
}

TEST_F(ZoomScrollViewTest, OffsetAndZoomStayWithinTheirLimits) {
    struct Case {
        float zoom;
        Vec2 asked;
        Vec2 expected;
    };
    const Case cases[] = {
        {1, {50, 50}, {0, 0}},          // past the lower-left limit
        {1, {-10, -900}, {0, -400}},    // no room sideways at zoom 1; top edge limit
        {2, {-100, -50}, {-100, -50}},  // inside
        {2, {-900, -2000}, {-600, -1600}},
        {5, {-900, -2000}, {-600, -1600}},  // zoom asked above the maximum counts as 2
        {0.5f, {10, -900}, {0, -400}},      // and below the minimum as 1
    };
    for (const Case& c : cases) {
        view->setZoomScale(c.zoom);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.expected) << "zoom " << c.zoom;
    }
    // Limits set the wrong way round, and a zero zoom, never give a zero or negative zoom.
    view->setMinScale(0);
    view->setMaxScale(-1);
    view->setZoomScale(0);
    EXPECT_GT(view->getZoomScale(), 0);
}

TEST_F(ZoomScrollViewTest, PanIsClampedWithoutBounceAndSpringsBackWithIt) {
    start();
    Harness::drag(Vec2(300, 300), Vec2(300, 100), 0.2);  // pulls the top edge down: past the limit
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    Harness::drag(Vec2(300, 300), Vec2(300, 500), 0.2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));

    view->setBounceable(true);
    Harness::drag(Vec2(300, 300), Vec2(300, 700), 0.2);  // 200 further than the bottom edge
    EXPECT_GT(view->getContentOffset().y, 0.0f);
    Harness::advance(0.5);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ZoomScrollViewTest, SwallowSwitchDecidesWhetherListenersBelowSeeTheTouch) {
    start();
    Harness::tap(Vec2(300, 300));
    EXPECT_EQ(holderBegan, 0) << "swallows by default";
    view->setSwallowsTouches(false);
    Harness::tap(Vec2(300, 300));
    EXPECT_EQ(holderBegan, 1);
    // A touch outside the view is never the view's, swallowing or not.
    view->setSwallowsTouches(true);
    Harness::tap(Vec2(10, 50));
    EXPECT_EQ(holderBegan, 2);
}

TEST_F(ZoomScrollViewTest, SwitchBeforeTheViewHasAListenerChangesNothing) {
    view->setTouchEnabled(false);
    ASSERT_EQ(view->getTouchListener(), nullptr);
    view->setSwallowsTouches(false);  // no listener: ignored, no crash
    view->setTouchEnabled(true);
    start();
    ASSERT_NE(view->getTouchListener(), nullptr);
    Harness::tap(Vec2(300, 300));
    EXPECT_EQ(holderBegan, 0);
}

TEST_F(ZoomScrollViewTest, SwitchMadeBeforeEnteringTheSceneHolds) {
    // The illustration turns swallowing off while it is being built, before it is shown.
    view->setSwallowsTouches(false);
    start();
    Harness::tap(Vec2(300, 300));
    EXPECT_EQ(holderBegan, 1);
    // Leaving and re-entering the scene keeps one listener with the same flag.
    holder->removeFromParent(false);
    scene->addChild(holder);
    Harness::drag(Vec2(300, 300), Vec2(300, 400), 0.1);
    EXPECT_EQ(holderBegan, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}

}  // namespace
