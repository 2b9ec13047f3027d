// The scrolling container: where the inner area starts, how a drag moves it, what it clips.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;
using qm::testing::Harness;

namespace {

// Records clip calls, and the design-space rectangles filled between them.
class ClipRecorder : public Renderer {
public:
    std::vector<std::string> calls;
    // Only the transformed lower-left corner is kept, cut to whole numbers; size and colour leave
    // no trace in the list.
    void fillRect(const Transform& t, const Rect& r, Color4B) override {
        const Rect box = t.apply(r);
        calls.push_back("fill " + std::to_string(int(box.minX())) + "," +
                        std::to_string(int(box.minY())));
    }
    void drawTexture(const Texture&, const Rect&, const Transform&, const Rect&, Color4B) override {
    }
    // The rectangle is recorded as received, with no transform applied, so the numbers a test
    // expects here are the ones the view itself worked out.
    void pushClip(const Rect& r) override {
        calls.push_back("push " + std::to_string(int(r.minX())) + "," +
                        std::to_string(int(r.minY())) + " " + std::to_string(int(r.size.width)) +
                        "x" + std::to_string(int(r.size.height)));
    }
    void popClip() override { calls.push_back("pop"); }
};

// Fills its own box, so a draw shows where it ended up.
class Box : public Node {
public:
    void draw(Renderer& r, const Transform& world, float) override {
        r.fillRect(world, Rect(0, 0, getContentSize().width, getContentSize().height), {});
    }
};

// The view covers x 75 to 575 and y 300 to 1000 on screen, which the touch points below rely on.
// The engine is declared first, so it is built before the scene and the view and destroyed after
// them.
class ScrollViewTest : public ::testing::Test {
protected:
    qm::testing::TestEngine engine;
    ScenePtr scene = Scene::create();
    std::shared_ptr<ScrollView> view = ScrollView::create();

    void SetUp() override {
        view->setContentSize(Size(500, 700));
        view->setPosition(75, 300);
        view->setDirection(ScrollView::Direction::Vertical);
        view->setScrollBarEnabled(false);
        scene->addChild(view);
        Harness::runScene(scene);
    }
};

// Positions are those of the inner area's lower-left corner with y pointing up. Top-aligned
// therefore means view height minus inner height, 700 - 1500 = -800, and the bottom end is 0.
TEST_F(ScrollViewTest, InnerAreaStartsTopAlignedAndShortListsDoNotScroll) {
    view->setInnerContainerSize(Size(500, 1500));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToTop();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));

    view->setInnerContainerSize(Size(500, 300));  // shorter than the view: grown to it
    EXPECT_EQ(view->getInnerContainerSize(), Size(500, 700));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // The drag lies inside the view and would move a longer list by 300. Here both ends of the
    // range are 0, as 700 - 700 = 0, so nothing moves.
    Harness::drag(Vec2(300, 500), Vec2(300, 800), 0.2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

// Each drag goes on from where the last one stopped: -800 + 300 = -500, then -500 + 550 = 50 is
// held at 0, then 0 - 50 = -50. The 40 sideways in the first drag is dropped because the direction
// is vertical.
TEST_F(ScrollViewTest, DragScrollsVerticallyAndStopsAtTheEnds) {
    view->setInnerContainerSize(Size(500, 1500));
    Harness::drag(Vec2(300, 400), Vec2(340, 700), 0.2);  // up and a little sideways
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -500));
    Harness::drag(Vec2(300, 400), Vec2(300, 950), 0.2);  // past the bottom end
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    Harness::drag(Vec2(300, 400), Vec2(300, 350), 0.1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -50));
    // A drag that starts outside the view is not the view's.
    Harness::drag(Vec2(300, 100), Vec2(300, 900), 0.2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -50));

    view->setBounceEnabled(true);
    view->jumpToTop();
    Harness::drag(Vec2(300, 900), Vec2(300, 700), 0.2);  // past the top: pulled half as far
    // The finger goes 200 past the end and the content follows by half of it: -800 - 100 = -900.
    // The half second after that is enough for it to return to -800.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -900.0f);
    Harness::advance(0.5);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));
}

TEST_F(ScrollViewTest, ChildrenGoInsideAndKeepTheirTouches) {
    view->setInnerContainerSize(Size(500, 1500));
    auto button = std::make_shared<Node>();
    button->setContentSize(Size(100, 100));
    button->setPosition(0, 1400);  // the top-left corner of the inner area
    view->addChild(button, 0, "button");
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("button"), button.get());

    int pressed = 0;
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the button's. The tap at (125, 950) becomes (50, 1450), since the inner area
    // starts at (75, 300 - 800), and that is inside the button.
    listener->onTouchBegan = [&](const Touch& t) {
        return button->getBoundingBox().containsPoint(
            button->getParent()->convertToNodeSpace(t.location));
    };
    // Counting at the end of the touch shows that the button keeps the whole tap, although the
    // scroll view lies under the same finger.
    listener->onTouchEnded = [&](const Touch&) { ++pressed; };
    Engine::get().events().addTouchListener(listener, button.get());

    Harness::tap(Vec2(125, 950));  // view top 1000, button covers y 900…1000 on screen
    EXPECT_EQ(pressed, 1);
    view->removeAllChildren();
    EXPECT_EQ(view->getInnerContainer()->getChildren().size(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view.get());
}

TEST_F(ScrollViewTest, DrawsItsContentInsideItsClip) {
    view->setInnerContainerSize(Size(500, 1500));
    auto box = std::make_shared<Box>();
    box->setContentSize(Size(10, 10));
    // A high order must not carry the child's drawing past the closing pop.
    box->setLocalZOrder(1000);
    view->addChild(box);
    // At the bottom end the inner area's origin meets the view's, so the box lands on (75, 300).
    // Top-aligned it would be at y -500.
    view->jumpToBottom();
    ClipRecorder recorder;
    view->visit(recorder, Transform(), 1.0f);
    // The whole list is compared, so order counts, and one more fill or clip call would fail the
    // test too.
    const std::vector<std::string> expected = {"push 75,300 500x700", "fill 75,300", "pop"};
    EXPECT_EQ(recorder.calls, expected);
}

}  // namespace
