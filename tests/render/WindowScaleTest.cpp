// A window larger than the design draws the scene at its own pixels: edges land on the window's
// pixel grid instead of being a design-sized frame stretched to fit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/nodes/LayerColor.hpp"
#include "engine/sdl/SdlGraphics.hpp"
#include "tests/render/RenderFixture.hpp"

using namespace qm;

namespace {

class WindowScaleTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        EngineConfig config = Engine::get().config();
        config.headless = false;
        // Twice the design size: what a 2x display gives a window of the design's points.
        config.windowWidth = 1280;
        config.windowHeight = 2272;
        auto windowed = createDefaultGraphics(config);
        ASSERT_NE(windowed, nullptr);
        Engine::get().setGraphics(std::move(windowed));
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

}  // namespace
