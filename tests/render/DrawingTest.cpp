// Pixels on the headless frame: colour layers, sprites, placeholders, clipping and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/actions/FrameAnimation.hpp"
#include "engine/nodes/ClippingNode.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "engine/nodes/Sprite.hpp"
#include "tests/render/RenderFixture.hpp"

using namespace qm;
using qm::rendertest::rgb;

namespace {

// Builds small scenes from generated pictures and colour layers, draws them on the headless frame
// and reads single pixels back. Positions and probe points share one design space of 640 × 1136
// with y growing upward, and a picture sits centred on its position. Nodes stay in the scene until
// removed, so a test that draws several cases empties it in between. Where nothing is drawn the
// frame is black, and the clipping tests rely on that to tell cut from kept.
class DrawingTest : public rendertest::RenderFixture {};

TEST_F(DrawingTest, LayerAndSpriteLandWhereTheTreeSays) {
    scene().addChild(LayerColor::create(Color4B{0, 0, 200, 255}));
    // 40 × 20, left half green, right half white, centred at (100, 200) and scaled twice.
    const std::string png = writePng("half.png", 40, 20, [](int x, int) {
        return x < 20 ? Color4B{0, 255, 0, 255} : Color4B{255, 255, 255, 255};
    });
    auto sprite = Sprite::create(png);
    ASSERT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->imagePath(), png);
    sprite->setPosition(100, 200);
    // Scales about the centre: 40 × 20 becomes 80 × 40, which is x 60…140 and y 180…220.
    sprite->setScale(2);
    scene().addChild(sprite);
    auto faded = Sprite::create(png);
    faded->setPosition(500, 200);
    faded->setOpacity(0);
    scene().addChild(faded);

    renderFrame();
    EXPECT_EQ(rgb(at(70, 200)), "0,255,0");       // left half: x 60…100
    EXPECT_EQ(rgb(at(130, 200)), "255,255,255");  // right half: x 100…140
    EXPECT_EQ(rgb(at(100, 225)), "0,0,200");      // above its top edge (y 180…220)
    EXPECT_EQ(rgb(at(500, 200)), "0,0,200");      // opacity 0 draws nothing
    // A corner far from both sprites: a layer created without a size fills the frame.
    EXPECT_EQ(rgb(at(5, 5)), "0,0,200");
}

TEST_F(DrawingTest, TranslucentLayerBlendsAndTintMultiplies) {
    scene().addChild(LayerColor::create(Color4B{200, 200, 200, 255}));
    // A sized layer starts at the origin, so it dims (50, 50) and leaves the sprite at (300, 300)
    // alone.
    scene().addChild(LayerColor::create(Color4B{0, 0, 0, 128}, 100, 100));
    auto white = Sprite::create(writeSolidPng("white.png", 10, 10, Color4B{255, 255, 255, 255}));
    // On a white picture the product is the tint itself: 255 × 255 / 255 stays 255 for red, and
    // the other two channels become 0.
    white->setColor(Color3B{255, 0, 0});
    white->setPosition(300, 300);
    scene().addChild(white);
    renderFrame();
    const Color4B dimmed = at(50, 50);
    // Black at alpha 128 leaves 200 × (1 − 128/255), about 99.6; the tolerance of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(dimmed.r, 100, 2);
    EXPECT_EQ(rgb(at(300, 300)), "255,0,0");
}

TEST_F(DrawingTest, MissingImageDrawsPlaceholderAndLogsOnce) {
    auto a = Sprite::create("image/none.png");
    auto b = Sprite::create("image/none.png");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(a->getContentSize(), Size(64, 64));
    // Two sprites asked for the same path, yet the failure is logged once.
    EXPECT_EQ(countLogged("image/none.png"), 1);

    // The other way to fail: the file exists but holds no picture. It ends in the same placeholder
    // and its own single log line.
    const std::string broken = te_.writableDir() + "broken.png";
    ASSERT_TRUE(Files::writeAtomically(broken, "not a png"));
    auto c = Sprite::create(broken);
    EXPECT_TRUE(c->getTexture()->isPlaceholder());
    EXPECT_EQ(countLogged("broken.png"), 1);

    a->setPosition(100, 100);
    scene().addChild(a);
    renderFrame();
    // The 64 × 64 placeholder centred at (100, 100) spans 68…132, so this point lies 2 in from the
    // left edge and 2 below the top.
    EXPECT_EQ(rgb(at(70, 130)), "255,0,255");  // its top-left checker square
}

// The colours are what rgb() returns at one probe point in each region; "0,0,0" means the red
// child was cut away there.
struct ClipCase {
    const char* what;
    // Compared with the stencil's alpha as a fraction of 255. The faint half has 100/255, about
    // 0.39, so it passes at 0 and fails at 0.5.
    float threshold;
    bool inverted;
    const char* left;   // where the stencil is opaque
    const char* right;  // where the stencil is faint (alpha 100)
    const char* outside;
};

// One red layer is drawn through the same stencil under three settings, with a probe in each half
// and one outside. Inverting swaps kept and cut: the faint half, below 0.5, and the surroundings
// then show red.
TEST_F(DrawingTest, ClippingKeepsChildrenWhereTheStencilAlphaPasses) {
    // Stencil 100 × 100 at (200, 200)…(300, 300): left half opaque, right half alpha 100.
    const std::string mask = writePng("mask.png", 100, 100, [](int x, int) {
        return Color4B{255, 255, 255, static_cast<uint8_t>(x < 50 ? 255 : 100)};
    });
    const ClipCase cases[] = {
        {"threshold 0", 0, false, "255,0,0", "255,0,0", "0,0,0"},
        {"threshold above the faint half", 0.5f, false, "255,0,0", "0,0,0", "0,0,0"},
        {"inverted", 0.5f, true, "0,0,0", "255,0,0", "255,0,0"},
    };
    for (const ClipCase& c : cases) {
        // Without this the clips of earlier cases would still be drawn and could colour the
        // probes.
        scene().removeAllChildren();
        auto clip = ClippingNode::create(Sprite::create(mask));
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->setPosition(250, 250);
        auto red = LayerColor::create(Color4B{255, 0, 0, 255}, 400, 400);
        // Relative to the clipping node, so the layer spans (50, 50)…(450, 450) on screen. The
        // outside probe at (350, 350) is within it, which means black there comes from the clip
        // and not from a missing child.
        red->setPosition(-200, -200);  // covers the stencil and more
        clip->addChild(red);
        scene().addChild(clip);
        // Drawn after the clipping node: never clipped.
        auto after = LayerColor::create(Color4B{0, 255, 0, 255}, 10, 10);
        after->setPosition(600, 1100);
        scene().addChild(after);
        renderFrame();
        EXPECT_EQ(rgb(at(220, 250)), c.left) << c.what;
        EXPECT_EQ(rgb(at(280, 250)), c.right) << c.what;
        EXPECT_EQ(rgb(at(350, 350)), c.outside) << c.what;
        EXPECT_EQ(rgb(at(605, 1105)), "0,255,0") << c.what;
    }
}

TEST_F(DrawingTest, ClippedChildAddedLaterAndNestedClipsStillClip) {
    const std::string square = writeSolidPng("sq.png", 100, 100, Color4B{255, 255, 255, 255});
    auto outer = ClippingNode::create(Sprite::create(square));
    outer->setPosition(250, 250);
    scene().addChild(outer);
    auto inner = ClippingNode::create(Sprite::create(square));
    inner->setPosition(50, 50);  // inner stencil: (250, 250)…(350, 350) in design space
    outer->addChild(inner);
    // Added after the clipping nodes were made, with the highest z-order there is.
    auto red = LayerColor::create(Color4B{255, 0, 0, 255}, 600, 600);
    // Relative to the inner node at (300, 300), so the red starts at the screen's origin and
    // reaches 600 × 600, past all three probes.
    red->setPosition(-300, -300);
    // A child's z-order sorts it among its siblings and must not lift it out of the clips around
    // it.
    inner->addChild(red, INT_MAX);
    renderFrame();
    // The outer stencil spans 200…300 and the inner 250…350, so only 250…300 lies in both.
    EXPECT_EQ(rgb(at(275, 275)), "255,0,0");  // inside both
    EXPECT_EQ(rgb(at(225, 225)), "0,0,0");    // inside the outer only
    EXPECT_EQ(rgb(at(325, 325)), "0,0,0");    // inside the inner only
}

TEST_F(DrawingTest, AClipLeavesNothingBehindForTheNextOne) {
    const std::string square = writeSolidPng("sq.png", 100, 100, Color4B{255, 255, 255, 255});
    // The first fills the whole screen inside its offscreen layer, the stencil keeps a corner.
    auto first = ClippingNode::create(Sprite::create(square));
    first->setPosition(100, 100);
    auto red = LayerColor::create(Color4B{255, 0, 0, 255});
    // Cancels the node's own offset, which puts the layer's corner back at the screen's origin.
    red->setPosition(-100, -100);
    first->addChild(red);
    scene().addChild(first);
    // The second draws a mostly transparent picture: its clear parts must stay clear.
    auto second = ClippingNode::create(Sprite::create(square));
    second->setPosition(400, 600);
    second->addChild(Sprite::create(writePng("dot.png", 100, 100, [](int x, int y) {
        // An opaque square of 20 in the middle, on screen (390, 590)…(410, 610); the rest has
        // alpha 0.
        const bool dot = x >= 40 && x < 60 && y >= 40 && y < 60;
        return Color4B{0, 255, 0, static_cast<uint8_t>(dot ? 255 : 0)};
    })));
    scene().addChild(second);
    renderFrame();
    EXPECT_EQ(rgb(at(100, 100)), "255,0,0");
    EXPECT_EQ(rgb(at(400, 600)), "0,255,0");
    // Inside the second stencil, (350, 550)…(450, 650), but on the clear part of its picture. Red
    // here would be left over from the first clip.
    EXPECT_EQ(rgb(at(360, 560)), "0,0,0");
}

TEST_F(DrawingTest, FadeTransitionGoesThroughBlack) {
    scene().addChild(LayerColor::create(Color4B{255, 255, 255, 255}));
    auto next = Scene::create();
    next->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
    // One second in all: the first half darkens the old scene, the second half brings up the new
    // one.
    Engine::get().director().replaceSceneWithFade(next, 1.0);
    qm::testing::Harness::advance(0.25);
    renderFrame();
    EXPECT_NEAR(at(10, 10).r, 128, 3);  // the old scene half faded
    // The time adds up to 0.75 s, halfway through the second half.
    qm::testing::Harness::advance(0.5);
    renderFrame();
    EXPECT_NEAR(at(10, 10).b, 128, 3);  // the new one half back
    // The new scene has no red, so 0 shows that nothing of the white one remains.
    EXPECT_EQ(at(10, 10).r, 0);
}

TEST_F(DrawingTest, FrameAnimationSwapsImages) {
    const std::string a = writeSolidPng("a.png", 8, 8, Color4B{255, 0, 0, 255});
    const std::string b = writeSolidPng("b.png", 16, 16, Color4B{0, 255, 0, 255});
    auto sprite = Sprite::create(a);
    scene().addChild(sprite);
    // The first picture shows at once and the next after 0.5 s. The two differ in size because the
    // sprite has to take over the size of each picture as well.
    sprite->runAction(FrameAnimation::create({a, b}, 0.5));
    EXPECT_EQ(sprite->imagePath(), a);
    qm::testing::Harness::advance(0.5);
    EXPECT_EQ(sprite->imagePath(), b);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
}

TEST_F(DrawingTest, ScreenshotWritesTheFrameAsPng) {
    scene().addChild(LayerColor::create(Color4B{10, 20, 30, 255}));
    const std::string path = te_.writableDir() + "shot.png";
    // No renderFrame() comes before, so the call itself has to draw the scene as it now stands.
    ASSERT_TRUE(graphics()->saveScreenshot(path));
    auto shot = Sprite::create(path);
    ASSERT_FALSE(shot->getTexture()->isPlaceholder());
    EXPECT_EQ(shot->getContentSize(), Size(640, 1136));
    // With the original layer gone, the colour read below can only come from the saved picture.
    scene().removeAllChildren();
    shot->setPosition(320, 568);
    scene().addChild(shot);
    renderFrame();
    EXPECT_EQ(rgb(at(320, 568)), "10,20,30");
    // A directory that does not exist gives false; it is not created on the way.
    EXPECT_FALSE(graphics()->saveScreenshot(te_.writableDir() + "no/such/dir/shot.png"));
}

}  // namespace
