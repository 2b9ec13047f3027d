// The host's overlays are drawn above the game, with the game's own scene unaware of them.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "desktop/DesktopHost.hpp"
#include "engine/core/Director.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/testing/TestEngine.hpp"
#include "host/NativeManager.hpp"
#include "util/Localize.hpp"

// The scene is one solid red layer, so a pixel that is not exactly red was covered by the host,
// and a pixel back at red shows that closing the overlay took it away again.
TEST(HostOverlayRender, DialogsAndStandInsCoverTheGame) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Localize::resetForTesting();
    qm::testing::TestEngineOptions options;
    options.graphics = true;
    options.recordingHost = false;
    qm::testing::TestEngine engine(options);
    qm::Graphics* graphics = engine.engine().graphics();
    ASSERT_NE(graphics, nullptr);
    auto host = DesktopHost::install({});

    auto scene = qm::Scene::create();
    scene->addChild(qm::LayerColor::create({255, 0, 0, 255}));
    engine.engine().director().runWithScene(scene);

    // Pixel rows run from the top of the 640 × 1136 design frame.
    auto pixelAt = [&](int x, int yFromTop) {
        // Each call draws a fresh frame, so it sees the overlays as they are now. Rows are 640
        // wide: (20, 20) is element 20 * 640 + 20 = 12820.
        const auto pixels = graphics->renderFrame();
        return pixels.at(static_cast<size_t>(yFromTop) * 640 + x);
    };
    const qm::Color4B red{255, 0, 0, 255};
    EXPECT_EQ(pixelAt(320, 568), red);

    NativeManager::showInterstitial();
    EXPECT_NE(pixelAt(320, 300), red);
    host->closeInterstitial();

    NativeManager::confirmMessage("ヒントを見ますか？", "はい", "いいえ");
    const qm::Color4B dimmed = pixelAt(20, 20);
    // Strictly between 0 and 255 means the red still shows through, darkened but not hidden.
    EXPECT_LT(dimmed.r, 255);
    EXPECT_GT(dimmed.r, 0);
    if (const char* dir = std::getenv("QUILLMARK_SHOT_DIR"))
        graphics->saveScreenshot(std::string(dir) + "/host-confirm.png");
    host->answerConfirm(true);
    EXPECT_EQ(pixelAt(20, 20), red);
    Localize::resetForTesting();
}
