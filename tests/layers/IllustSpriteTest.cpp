// The illustration: what counts as a tap, where the answer area is, and the choice buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/nodes/Sprite.hpp"
#include "layers/IllustSprite.hpp"
#include "tests/play/PlayFixture.hpp"
#include "util/MiruneScrollView.hpp"

using namespace playtest;
using qm::Vec2;
using qm::testing::Harness;

namespace {
// Where the play scene puts a tap illustration.
const Vec2 kOrigin(20, 130);
}  // namespace

// Puts one IllustSprite alone into a running scene, drives it by touches and reads the outcome
// from taps and choices, which the two callbacks fill. Neither is cleared by show(), so a test
// that loops resets them itself. Each show() runs a new scene; do not use a sprite from an earlier
// call after it unless a shared pointer keeps it.
class IllustSpriteTest : public PlayTest {
protected:
    IllustSpriteTest() {
        // Answer area: x 250..350, y 350..450 in the picture.
        loadStages({stage(0, 0, {tapSection(1, 300, 400, 100, 100)})});
    }

    // A tap illustration on its own in a running scene, placed as the play scene places it.
    IllustSprite* show(StageManager::SectionData section, std::string image = "pic600x800.png") {
        // Ties the section to stage 0, the one the constructor loaded, also when the section was
        // made by hand and is in no stage.
        section.stageId = 0;
        auto sprite = IllustSprite::create(std::move(image), std::move(section));
        EXPECT_NE(sprite, nullptr);
        sprite->tapCallback = [this] { ++taps; };
        sprite->choiceCallback = [this](int32_t n) { choices.push_back(n); };
        auto scene = qm::Scene::create();
        sprite->setPosition(kOrigin);
        scene->addChild(sprite);
        Harness::runScene(scene);
        Harness::step();
        return sprite.get();
    }
    IllustSprite* showTap() {
        return show(StageManager::getInstance()->getStageData(0).sections[0]);
    }

    // A finger in the illustration's own coordinates.
    static void touch(Vec2 from, Vec2 to) {
        // Adding kOrigin turns picture coordinates into screen ones: (300, 400) is touched at
        // (320, 530). Equal from and to give a finger that does not move.
        Harness::down(1, from + kOrigin);
        Harness::move(1, to + kOrigin);
        Harness::up(1, to + kOrigin);
    }

    int taps = 0;
    std::vector<int> choices;
};

TEST_F(IllustSpriteTest, TapsAreJudgedAgainstTheAnswerAreaWithItsEdges) {
    // The area reaches 50 points to each side of (300, 400), and its edges belong to it: x 350 is
    // inside, 351 is not.
    const struct {
        Vec2 at;
        bool inside;
    } cases[] = {
        {{300, 400}, true},  {{250, 350}, true},  {{350, 450}, true},  {{350, 400}, true},
        {{351, 400}, false}, {{249, 400}, false}, {{300, 451}, false}, {{300, 349}, false},
    };
    for (const auto& c : cases) {
        taps = 0;
        IllustSprite* sprite = showTap();
        touch(c.at, c.at);
        Harness::advance(0.45);
        EXPECT_EQ(taps, 0) << "the callback waits half a second";
        Harness::advance(0.1);
        // The callback comes for wrong taps as well; only answerCheck() tells right from wrong.
        ASSERT_EQ(taps, 1) << c.at.x << "," << c.at.y;
        EXPECT_EQ(sprite->answerCheck(), c.inside) << c.at.x << "," << c.at.y;
    }
}

TEST_F(IllustSpriteTest, ZoomedAndScrolledTapsMapBackIntoThePicture) {
    // 300 is the middle of the answer area and 351 lies one point beyond its right edge. Both are
    // positions in the picture, so the results hold only if zoom and scroll are undone.
    for (const auto& [contentX, inside] : {std::pair{300.0f, true}, {351.0f, false}}) {
        taps = 0;
        IllustSprite* sprite = showTap();
        // Two fingers spread to twice their distance: a zoom gesture, not a tap.
        Harness::pinch(Vec2(300, 400) + kOrigin, 100, 200, 0.3);
        ASSERT_FLOAT_EQ(sprite->scrollView->getZoomScale(), 2.0f);
        EXPECT_FALSE(sprite->isAnswered);
        // Pan to the left, then tap where the content point now shows.
        Harness::drag(Vec2(400, 400) + kOrigin, Vec2(300, 380) + kOrigin, 0.2);
        // The finger went 100 points sideways, too far for a tap.
        EXPECT_FALSE(sprite->isAnswered);
        const Vec2 offset = sprite->scrollView->getContentOffset();
        // Doubling about the middle of the 600 wide view leaves x at 300 - 600 = -300, so another
        // value proves that the pan took effect.
        ASSERT_NE(offset.x, -300.0f) << "the drag scrolled the view";
        // From picture to view: offset plus point times zoom. With an offset of (-400, -420), for
        // example, the point (300, 400) shows at (200, 380). answerCheck() has to go the other
        // way.
        const Vec2 at = offset + Vec2(contentX, 400) * 2.0f;
        touch(at, at);
        Harness::advance(0.6);
        ASSERT_EQ(taps, 1);
        EXPECT_FLOAT_EQ(sprite->zoomScale, 2.0f);
        EXPECT_EQ(sprite->answerCheck(), inside) << contentX;
    }
    // The offset counts as it is when the answer is checked, not when the tap was made.
    IllustSprite* sprite = showTap();
    touch({300, 400}, {300, 400});
    Harness::advance(0.6);
    ASSERT_TRUE(sprite->answerCheck());
    sprite->scrollView->setZoomScale(2.0f);
    // At zoom 2 the far end of the scroll is (600 - 1200, 800 - 1600) = (-600, -800). The spot
    // tapped at (300, 400) now lies over picture point (450, 600), outside the area, so the answer
    // that was right a moment ago is wrong.
    sprite->scrollView->setContentOffset(sprite->scrollView->minContainerOffset());
    EXPECT_FALSE(sprite->answerCheck());
}

TEST_F(IllustSpriteTest, AFingerMovingLessThan21PointsIsATap) {
    // Each axis is judged by itself and in both directions: (20.5, -20.5) is about 29 points long
    // and still a tap, while 21 on one axis alone is already too far.
    const struct {
        Vec2 move;
        bool tap;
    } cases[] = {
        {{20.9f, 0}, true}, {{21, 0}, false},  {{-20.9f, 0}, true},     {{-21, 0}, false},
        {{0, 20.9f}, true}, {{0, -21}, false}, {{20.5f, -20.5f}, true},
    };
    for (const auto& c : cases) {
        // A new sprite for each case, because an answered one takes no more touches.
        IllustSprite* sprite = showTap();
        touch({300, 400}, Vec2(300, 400) + c.move);
        EXPECT_EQ(sprite->isAnswered, c.tap) << c.move.x << "," << c.move.y;
    }
}

TEST_F(IllustSpriteTest, OnlyAWholeStepOfZoomMakesATouchAGesture) {
    // The view starts at zoom 1, so 1.8 is still short of a whole step and 2.0 completes it.
    for (const auto& [zoom, tap] : {std::pair{1.8f, true}, {2.0f, false}}) {
        IllustSprite* sprite = showTap();
        Harness::down(1, Vec2(300, 400) + kOrigin);
        // Zoomed directly between down and up, with the finger at rest, so that the zoom alone
        // decides and not the distance moved.
        sprite->scrollView->setZoomScale(zoom);
        Harness::up(1, Vec2(300, 400) + kOrigin);
        EXPECT_EQ(sprite->isAnswered, tap) << zoom;
        // zoomScale follows the view at the end of the touch, whether it counted as a tap or not.
        EXPECT_FLOAT_EQ(sprite->zoomScale, zoom);
    }
}

TEST_F(IllustSpriteTest, TouchesBeginningOutsideTheViewportAreIgnored) {
    IllustSprite* sprite = showTap();
    // One point beyond each side of the 600 by 800 viewport: left, top, right and bottom.
    for (Vec2 outside : {Vec2(-5, 400), Vec2(300, 805), Vec2(601, 10), Vec2(300, -3)})
        touch(outside, outside);
    EXPECT_FALSE(sprite->isAnswered);
    // Silence shows that these touches were not taken at all; a drag that begins inside fails as a
    // tap too, but does sound.
    EXPECT_EQ(plays("play_tap.mp3"), 0);
    // Beginning inside and ending just outside is still judged by how far the finger went.
    touch({590, 400}, {605, 400});
    EXPECT_TRUE(sprite->isAnswered);
}

TEST_F(IllustSpriteTest, EveryTouchEndSoundsUntilATapIsAccepted) {
    IllustSprite* sprite = showTap();
    // Both drags go 100 points, so neither is accepted, yet each one sounds at its end.
    touch({300, 400}, {400, 400});
    touch({300, 400}, {300, 300});
    EXPECT_EQ(plays("play_tap.mp3"), 2);
    EXPECT_FALSE(sprite->isAnswered);
    touch({300, 400}, {300, 400});
    EXPECT_EQ(plays("play_tap.mp3"), 3);
    touch({100, 100}, {100, 100});
    Harness::advance(1.0);
    EXPECT_EQ(plays("play_tap.mp3"), 3) << "no touch is claimed once answered";
    EXPECT_EQ(taps, 1);
    // The marker stays where the tap was, over the viewport.
    auto* marker = qm::testing::NodeQuery::findTopmostVisible(scene(), "play/btn_ans.png");
    ASSERT_NE(marker, nullptr);
    // The later touch at (100, 100) has not moved it.
    EXPECT_EQ(marker->getPosition(), Vec2(300, 400));
}

TEST_F(IllustSpriteTest, ViewportAndPictureFollowTheImage) {
    auto section = StageManager::getInstance()->getStageData(0).sections[0];
    // An empty image name falls back to this picture, as the second case below shows.
    section.questionImage = "pic300x400.png";
    struct Case {
        std::string image;
        std::string shown;
        float scale;
    };
    for (const auto& c : {Case{"pic600x800.png", "illust/pic600x800.png", 1.0f},
                          Case{"", "illust/pic300x400.png", 2.0f},
                          // 0: the placeholder, stretched over the viewport like any picture.
                          Case{"../../secret.png", "refused-image-name", 0.0f}}) {
        IllustSprite* sprite = show(section, c.image);
        EXPECT_NE(sprite->illustImage->imagePath().find(c.shown), std::string::npos)
            << sprite->illustImage->imagePath();
        // The scale fits the picture's width to the viewport: 600 / 300 = 2. The placeholder's
        // size is not fixed here, so its scale is worked out from the sprite itself.
        const float scale =
            c.scale > 0 ? c.scale : 600 / sprite->illustImage->getContentSize().width;
        EXPECT_FLOAT_EQ(sprite->illustScale, scale) << c.image;
        // The stage data gives the answer in the picture's own points, so its centre grows with
        // the picture: at scale 2, (300, 400) becomes (600, 800).
        EXPECT_EQ(sprite->answerCenter, Vec2(300, 400) * scale) << c.image;
        EXPECT_EQ(sprite->getContentSize(), qm::Size(600, 800));
        EXPECT_EQ(sprite->scrollView->getViewSize(), qm::Size(600, 800));
        EXPECT_FLOAT_EQ(sprite->scrollView->getMaxScale(), 2.0f);
        EXPECT_FLOAT_EQ(sprite->scrollView->getZoomScale(), 1.0f);
        // Scrolling and tap judging work from the same touches, so the view must not keep them to
        // itself.
        EXPECT_FALSE(sprite->scrollView->getTouchListener()->isSwallowTouches());
    }
    EXPECT_TRUE(te_.logged("refused image name from the stage data: ../../secret.png"));
    // A picture smaller than the viewport still covers the content exactly once scaled.
    IllustSprite* small = show(section, "pic300x400.png");
    const auto box = small->illustImage->getBoundingBox();
    EXPECT_EQ(box.origin, Vec2(0, 0));
    EXPECT_EQ(box.size, qm::Size(600, 800));
}

// Uses the same sprite and fixture with sections that offer choices. buttons() looks at the
// sprite's direct children only and orders them by height, so index 0 is the top button in
// whatever order they were added.
class ChoiceTest : public IllustSpriteTest {
protected:
    // The buttons from the top down.
    static std::vector<qm::ImageButton*> buttons(IllustSprite* sprite) {
        std::vector<qm::ImageButton*> out;
        for (const auto& child : sprite->getChildren())
            if (auto* b = dynamic_cast<qm::ImageButton*>(child.get())) out.push_back(b);
        // y grows upwards, so the largest comes first.
        std::sort(out.begin(), out.end(),
                  [](auto* a, auto* b) { return a->getPositionY() > b->getPositionY(); });
        return out;
    }
};

TEST_F(ChoiceTest, ButtonsReportTheirPlaceFromTheTopWhateverTheChoiceIds) {
    // No id equals the place of its button (40, 3, 17, 1 against 1, 2, 3, 4), so reporting an id
    // instead of a place would fail for every k.
    const auto section = choiceSection(1, {"赤", "青", "黄", "緑"}, 2, {40, 3, 17, 1});
    for (int k = 1; k <= 4; ++k) {
        choices.clear();
        IllustSprite* sprite = show(section, "");
        const auto keep = sprite->getSharedPtr();  // a chosen illustration lets go of itself
        auto list = buttons(sprite);
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[k - 1]->getChildren().back()->text(), section.choices[k - 1].choiceName);
        const int before = plays("tap.mp3");
        Harness::tap(centreOf(list[k - 1]));
        // No half second has to pass here, unlike for a tap on the picture.
        EXPECT_EQ(choices, std::vector<int>{k});
        EXPECT_EQ(plays("tap.mp3"), before + 1);
        EXPECT_EQ(sprite->getParent(), nullptr) << "a chosen illustration leaves the screen";
    }
}

TEST_F(ChoiceTest, FewerChoicesShowFewerButtonsInTheSamePlaces) {
    std::vector<Vec2> full;
    for (auto* b : buttons(show(choiceSection(1, {"a", "b", "c", "d"}, 1), "")))
        full.push_back(b->getPosition());
    for (std::size_t count : {0u, 2u, 3u}) {
        std::vector<std::string> names{"a", "b", "c", "d"};
        names.resize(count);
        auto list = buttons(show(choiceSection(1, names, 1), ""));
        ASSERT_EQ(list.size(), count);
        // Places fill from the top: with two choices the buttons sit where the first two of four
        // did, not centred anew.
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(list[i]->getPosition(), full[i]);
    }
    // More than four: still four.
    EXPECT_EQ(buttons(show(choiceSection(1, {"a", "b", "c", "d", "e"}, 1), "")).size(), 4u);
}

TEST_F(ChoiceTest, TheFirstTouchBesideTheButtonsIsSwallowedAndSounds) {
    IllustSprite* sprite = show(choiceSection(1, {"a", "b", "c", "d"}, 1), "");
    int below = 0;
    auto under = qm::TouchListener::create();
    under->onTouchBegan = [&below](const qm::Touch&) {
        ++below;
        return true;
    };
    // Tied to the scene, which lies under the illustration, so it counts only the touches the
    // illustration lets through.
    qm::Engine::get().events().addTouchListener(under, scene());
    Harness::tap({600, 1100});
    EXPECT_EQ(plays("play_tap.mp3"), 1);
    EXPECT_EQ(below, 0);
    // In a choice question this only marks the first stray touch as used up; the buttons do not
    // depend on it, as the last tap shows.
    EXPECT_TRUE(sprite->isAnswered);
    Harness::tap({600, 1100});
    EXPECT_EQ(plays("play_tap.mp3"), 1);
    EXPECT_EQ(below, 1) << "later touches pass on";
    // The buttons still work.
    Harness::tap(centreOf(buttons(sprite)[2]));
    EXPECT_EQ(choices, std::vector<int>{3});
}
