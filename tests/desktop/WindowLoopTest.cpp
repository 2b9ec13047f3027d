// A window frame goes on without a picture that is not in yet: the loop must draw again until
// none is left out, even when the game itself is idle, or the picture would never show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/WindowLoop.hpp"
#include "engine/core/Director.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/platform/CountingRenderer.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

namespace {

// Presents nothing; says a picture was left out of each of its first `leftOut` frames.
class PendingPictures : public qm::Graphics {
public:
    explicit PendingPictures(int leftOut) : leftOut_(leftOut) {}
    std::shared_ptr<qm::Texture> texture(const std::string&) override { return nullptr; }
    std::shared_ptr<qm::Font> font(const std::string&, float) override { return nullptr; }
    qm::Renderer& renderer() override { return renderer_; }
    std::vector<qm::Color4B> renderFrame() override { return {}; }
    void drawFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    void presentFrame() override { pending_ = presented_++ < leftOut_; }
    bool picturesPending() const override { return pending_; }
    bool savePng(const std::string&, int, int, const std::vector<qm::Color4B>&) override {
        return false;
    }

private:
    int leftOut_;
    int presented_ = 0;
    bool pending_ = false;
    qm::CountingRenderer renderer_;
};

TEST(WindowLoopTest, AnIdleGameIsDrawnAgainUntilNoPictureIsLeftOut) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    qm::testing::TestEngine te;
    qm::testing::Harness::runScene(qm::Scene::create());
    qm::Director& director = te.engine().director();
    qm::testing::Harness::step();
    ASSERT_TRUE(director.isIdle());

    struct Case {
        int leftOut;
        long presented;
    } cases[] = {{0, 1}, {3, 4}};
    for (const Case& c : cases) {
        PendingPictures graphics(c.leftOut);
        qm::SdlWindow window(director);
        WindowLoop loop(director, graphics, window, [] { qm::testing::Harness::step(); });
        // One frame per call: on a loaded machine a single call may run several due frames
        // in one pass and draw once for them, which is right but would make the count vary.
        for (int frame = 0; frame < 8; ++frame) ASSERT_TRUE(loop.runFrames(1));
        EXPECT_EQ(loop.presented(), c.presented) << c.leftOut << " frames left pictures out";
    }
}

}  // namespace
