// A window larger than the design draws the scene at its own pixels: edges land on the window's
// pixel grid instead of being a design-sized frame stretched to fit, and letters are rendered at
// the window's scale.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/nodes/LayerColor.hpp"
#include "engine/sdl/SdlFont.hpp"
#include "engine/sdl/SdlGraphics.hpp"
#include "engine/text/Label.hpp"
#include "tests/render/RenderFixture.hpp"
#include "tests/render/SoftwareWindow.hpp"

using namespace qm;

namespace {

const char* kFont = "fonts/ipag.ttf";

// Where white text on black has ink, and how much of it is edge (neither clear nor full).
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int edge = 0;
};
Ink inkOf(const std::vector<uint8_t>& rgba, int width) {
    Ink ink;
    const int height = static_cast<int>(rgba.size() / 4) / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Green only: the red bar has none.
            const uint8_t g = rgba[(static_cast<size_t>(y) * width + x) * 4 + 1];
            if (g == 0) continue;
            ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x),
                   std::max(ink.y1, y), ink.edge + (g < 255 ? 1 : 0)};
        }
    }
    return ink;
}

class WindowScaleTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Twice the design size: what a 2x display gives a window of the design's points.
        rendertest::openSoftwareWindow(1280, 2272);
        // A bar 100.5 design units wide: its edge falls inside a design pixel.
        auto bar = LayerColor::create(Color4B{200, 0, 0, 255}, 100.5f, 1136);
        scene().addChild(bar);
    }
    SdlGraphics& sdl() { return static_cast<SdlGraphics&>(*Engine::get().graphics()); }
    // The pixels of what the window last showed, rows from the top.
    std::vector<uint8_t> shown() {
        SDL_SetRenderTarget(sdl().sdl(), sdl().sdlRenderer().frame());
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(sdl().sdlRenderer().readFrame(rgba));
        return rgba;
    }
    // The last design-sized frame as RGBA bytes.
    std::vector<uint8_t> designFrame() const {
        std::vector<uint8_t> rgba;
        for (const Color4B& c : frame_) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return rgba;
    }
};

TEST_F(WindowScaleTest, TheWindowDrawsAtItsOwnPixelsAndScreenshotsStayDesignSized) {
    sdl().presentFrame();
    ASSERT_EQ(sdl().sdlRenderer().width(), 1280);
    ASSERT_EQ(sdl().sdlRenderer().height(), 2272);
    const std::vector<uint8_t> rgba = shown();
    const auto red = [&](int x) { return rgba[(static_cast<size_t>(1000) * 1280 + x) * 4]; };
    // The bar ends at 201 window pixels, sharp: a stretched 640-wide frame would blend the
    // design pixel it ends in over two window pixels, and soften the edge.
    EXPECT_EQ(red(199), 200);
    EXPECT_EQ(red(200), 200);
    EXPECT_EQ(red(201), 0);

    // Screenshots are the design's size and pixels, whatever the window showed before.
    renderFrame();
    EXPECT_EQ(sdl().sdlRenderer().width(), 640);
    EXPECT_EQ(rendertest::rgb(at(99, 500)), "200,0,0");
    EXPECT_EQ(rendertest::rgb(at(101, 500)), "0,0,0");
}

TEST_F(WindowScaleTest, LettersAreRenderedAtTheWindowsScaleWhereTheDesignPutsThem) {
    auto label = Label::create("中国", kFont, 40);
    label->setPosition(400, 800);
    scene().addChild(label);
    renderFrame();
    const std::vector<uint8_t> designSized = designFrame();
    const Ink design = inkOf(designSized, 640);

    sdl().presentFrame();
    const Ink window = inkOf(shown(), 1280);
    // Where the design-sized letters are, twice as large.
    EXPECT_NEAR(window.x0, 2 * design.x0, 2);
    EXPECT_NEAR(window.y0, 2 * design.y0, 2);
    EXPECT_NEAR(window.x1, 2 * design.x1 + 1, 2);
    EXPECT_NEAR(window.y1, 2 * design.y1 + 1, 2);

    // As sharp as the same letters rendered at twice the size: stretched ones have several times
    // as many edge pixels.
    label->removeFromParent();
    auto large = Label::create("中国", kFont, 80);
    large->setPosition(320, 568);
    scene().addChild(large);
    renderFrame();
    const Ink sharp = inkOf(designFrame(), 640);
    EXPECT_LE(window.edge, sharp.edge * 11 / 10) << "sharp: " << sharp.edge;

    // A design-sized frame draws the letters exactly as before the window's frame.
    large->removeFromParent();
    scene().addChild(label);
    renderFrame();
    EXPECT_EQ(designFrame(), designSized);
}

TEST_F(WindowScaleTest, LettersOfAScaleTheWindowLeftAreLetGo) {
    auto label = Label::create("謎解き", kFont, 40);
    label->setPosition(400, 800);
    scene().addChild(label);
    auto font = std::dynamic_pointer_cast<SdlFont>(graphics()->font(kFont, 40));
    ASSERT_NE(font, nullptr);
    sdl().presentFrame();
    EXPECT_GT(font->cachedSharpGlyphBytes(), 0u);
    EXPECT_LE(font->cachedSharpGlyphBytes(), SdlFont::kCachedGlyphBytes);

    // The window at the design's size: its letters are the design-sized ones again.
    SDL_SetWindowSize(sdl().window(), 640, 1136);
    sdl().presentFrame();
    ASSERT_EQ(sdl().sdlRenderer().width(), 640);
    EXPECT_EQ(font->cachedSharpGlyphBytes(), 0u);
}

}  // namespace
