// Image buttons: which touch events fire, and what they keep from the nodes below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/text/Label.hpp"
#include "tests/render/RenderFixture.hpp"

using namespace qm;
using qm::testing::Harness;
using Event = ImageButton::TouchEvent;

namespace {

// Puts one button on the scene, sends it touches through the harness and records the events it
// fires, in order. A press, its moves and its release carry the same finger number, and the
// outcome depends on where each of them lands. The record grows over a whole test, so tests that
// run several cases clear it before each. Other tests put a node below the button or move it into
// a scroll view, to see which of the two gets the touch.
class ImageButtonTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const std::string png = writeSolidPng("button.png", 100, 60, Color4B{0, 0, 255, 255});
        button = ImageButton::create(png);
        ASSERT_NE(button, nullptr);
        button->setPosition(320, 500);  // covers x 270…370, y 470…530
        button->addTouchEventListener([this](ImageButton*, Event e) { events.push_back(e); });
        scene().addChild(button);
    }

    // Shared with the scene; a test that needs the scene to be the sole owner resets it.
    ImageButtonPtr button;
    std::vector<Event> events;
};

TEST_F(ImageButtonTest, SizeIsTheImageAndTitleIsKept) {
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
    button->setTitleText("OK");
    EXPECT_EQ(button->text(), "OK");
    ASSERT_NE(button->getTitleLabel(), nullptr);
    // The middle of the 100 × 60 picture in the button's own coordinates, not on the screen.
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(50, 30));
}

TEST_F(ImageButtonTest, EndedOnlyWhenReleasedInside) {
    struct Case {
        const char* what;
        Vec2 down, up;
        std::vector<Event> expected;
    };
    // The move goes to the release point even when that is the press point, hence a Moved in each
    // claimed sequence. The edge case presses the lower left corner and releases at the upper
    // right one, and both count. A press outside is never claimed, so sliding in afterwards fires
    // nothing.
    const Case cases[] = {
        {"tap inside", {320, 500}, {320, 500}, {Event::Began, Event::Moved, Event::Ended}},
        {"slide out before release",
         {320, 500},
         {500, 500},
         {Event::Began, Event::Moved, Event::Canceled}},
        {"edge counts as inside",
         {270, 470},
         {370, 530},
         {Event::Began, Event::Moved, Event::Ended}},
        {"press outside", {200, 500}, {320, 500}, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        Harness::down(1, c.down);
        Harness::move(1, c.up);
        Harness::up(1, c.up);
        EXPECT_EQ(events, c.expected) << c.what;
    }
}

TEST_F(ImageButtonTest, DisabledOrHiddenButtonsIgnoreTouchesAndPassThemBelow) {
    int below = 0;
    auto floor = Node::create();
    floor->setContentSize(Size(640, 1136));
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) {
        ++below;
        return true;
    };
    Engine::get().events().addTouchListener(listener, floor.get());
    // Below the button in z-order, so the floor gets a touch only when the button has not claimed
    // it.
    scene().addChild(floor, -1);

    Harness::tap(Vec2(320, 500));
    EXPECT_EQ(below, 0) << "an enabled button swallows what it claims";

    button->setEnabled(false);
    Harness::tap(Vec2(320, 500));
    // Enabled again before it is hidden, so that each tap tests one reason for being ignored.
    button->setEnabled(true);
    button->setVisible(false);
    Harness::tap(Vec2(320, 500));
    // Shrunk to nothing, as on the first frame of a pop-in, it covers no point of the screen.
    button->setVisible(true);
    // A scale of 0 has no inverse to map a touch back into the button. The second tap, far from
    // its position, catches a button that would then claim the whole screen.
    button->setScale(0);
    Harness::tap(Vec2(320, 500));
    Harness::tap(Vec2(600, 1000));
    // Began and Ended without Moved, since a harness tap sends no move in between.
    EXPECT_EQ(events, (std::vector<Event>{Event::Began, Event::Ended}))
        << "only the first tap reached the button";
    // One tap while disabled, one while hidden and two at scale 0.
    EXPECT_EQ(below, 4);
}

TEST_F(ImageButtonTest, ListenerMayRemoveTheButton) {
    button->addTouchEventListener([this](ImageButton* sender, Event e) {
        events.push_back(e);
        // Goes through sender because the fixture's own pointer is null by then. This drops the
        // scene's reference while the button is still delivering the event, so the button has to
        // survive until its listener returns.
        if (e == Event::Ended) sender->removeFromParent();
    });
    button.reset();  // the scene holds the only reference now
    Harness::tap(Vec2(320, 500));
    EXPECT_EQ(events.back(), Event::Ended);
    EXPECT_EQ(scene().getChildren().size(), 0u);
}

TEST_F(ImageButtonTest, ADragFromAButtonInAScrollViewScrollsOncePastTheTapSlop) {
    // A vertical list 500 × 700 at (70, 200) scrolled to its top; the button moves into it,
    // still at (320, 500) on screen.
    auto view = ScrollView::create();
    view->setContentSize(Size(500, 700));
    view->setPosition(70, 200);
    view->setInnerContainerSize(Size(500, 1500));
    scene().addChild(view);
    button->removeFromParent();
    // Scrolled to the top, the inner container is shifted by 700 − 1500 = −800, so y is 1100 − 800
    // + 200 = 500 on screen, and x is 250 + 70 = 320.
    button->setPosition(250, 1100);
    view->addChild(button);
    const Vec2 top = view->getInnerContainerPosition();
    struct Case {
        const char* what;
        Vec2 to;
        std::vector<Event> expected;
        float scrolled;
    };
    // Moving 15 up stays a tap. The sideways drag leaves the list still and is cancelled because x
    // 500 is past the button's edge at 370. The upward drag scrolls by the whole 150, with nothing
    // taken off for the slop.
    const Case cases[] = {
        {"a finger that barely moves taps",
         {320, 515},
         {Event::Began, Event::Moved, Event::Ended},
         0},
        {"sideways is not the list's way",
         {500, 505},
         {Event::Began, Event::Moved, Event::Canceled},
         0},
        {"a drag scrolls the list and cancels the press",
         {320, 650},
         {Event::Began, Event::Moved, Event::Canceled},
         150},
    };
    for (const Case& c : cases) {
        events.clear();
        // Back to the top, so that each case measures its scroll from the same place and finds the
        // button under the finger.
        view->setInnerContainerPosition(top);
        Harness::down(1, Vec2(320, 500));
        // Halfway first, for the long drag at (320, 575), so the distance arrives in two moves. A
        // list that counted any part of it twice would end up past 150.
        Harness::move(1, (Vec2(320, 500) + c.to) * 0.5f);
        Harness::move(1, c.to);
        Harness::up(1, c.to);
        std::vector<Event> seen;  // one Moved for however many moves the button saw
        for (Event e : events)
            if (seen.empty() || e != Event::Moved || seen.back() != Event::Moved) seen.push_back(e);
        EXPECT_EQ(seen, c.expected) << c.what;
        EXPECT_EQ(view->getInnerContainerPosition().y - top.y, c.scrolled) << c.what;
    }
}

TEST_F(ImageButtonTest, PressedAndDisabledImagesAreDrawn) {
    const std::string red = writeSolidPng("red.png", 100, 60, Color4B{255, 0, 0, 255});
    const std::string grey = writeSolidPng("grey.png", 100, 60, Color4B{90, 90, 90, 255});
    // In order: the normal, the pressed and the disabled picture.
    auto b = ImageButton::create(button->imagePath(), red, grey);
    b->setPosition(320, 800);
    scene().addChild(b);
    renderFrame();
    EXPECT_EQ(rendertest::rgb(at(320, 800)), "0,0,255");
    Harness::down(1, Vec2(320, 800));
    // Drawn while the finger is still down, as the pressed picture shows only during the press.
    renderFrame();
    EXPECT_EQ(rendertest::rgb(at(320, 800)), "255,0,0");
    Harness::up(1, Vec2(320, 800));
    b->setEnabled(false);
    renderFrame();
    EXPECT_EQ(rendertest::rgb(at(320, 800)), "90,90,90");
}

}  // namespace
