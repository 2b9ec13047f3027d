// A window skips drawing while the director says it is idle: that must never hide a change.
// The demo is played headless, and whenever the director calls the next frame idle, the
// picture after that frame is compared with the one before it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/AppDelegate.hpp"
#include "app/NativeInit.hpp"
#include "content/AppInfo.hpp"
#include "desktop/DesktopHost.hpp"
#include "desktop/ScriptDriver.hpp"
#include "engine/core/Director.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"
#include "tests/support/GameTestState.hpp"

namespace {

TEST(IdleFramesTest, AFrameTheDirectorCallsIdleChangesNoPixel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameTestState::reset();
    qm::testing::TestEngineOptions options = GameTestState::withGraphics();
    options.recordingHost = false;
    qm::testing::TestEngine te(options);
    auto host = DesktopHost::install({});
    AppInfo::setEndpoint("file://" QUILLMARK_SOURCE_DIR "/endpoint");
    quillmarkNativeInit();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    std::ifstream in(QUILLMARK_SOURCE_DIR "/tests/scripts/demo.qms");
    std::ostringstream source;
    source << in.rdbuf();
    ScriptDriver::ParseResult parsed = ScriptDriver::parse(source.str());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Only what changes the game is played; the shots would only slow the test.
    std::erase_if(parsed.script.commands, [](const ScriptDriver::Command& c) {
        return c.op == ScriptDriver::Op::Shot || c.op == ScriptDriver::Op::Dump;
    });

    qm::Director& director = te.engine().director();
    qm::Graphics& graphics = *te.engine().graphics();
    int compared = 0, busy = 0;
    bool wasBusy = true;
    long idleRun = 0;
    ScriptDriver::Services services;
    services.wait = [&](double seconds) {
        const long frames = std::lround(seconds / director.getAnimationInterval());
        for (long i = 0; i < frames; ++i) {
            const bool idle = director.isIdle();
            // Every first idle frame after work, and a sample of the long still stretches.
            const bool check = idle && (wasBusy || ++idleRun % 20 == 0);
            busy += !idle;
            if (!idle) idleRun = 0;
            wasBusy = !idle;
            if (!check) {
                qm::testing::Harness::step();
                continue;
            }
            const auto before = graphics.renderFrame();
            qm::testing::Harness::step();
            const auto after = graphics.renderFrame();
            ++compared;
            long differ = 0;
            for (size_t p = 0; p < std::min(before.size(), after.size()); ++p)
                differ += before[p].r != after[p].r || before[p].g != after[p].g ||
                          before[p].b != after[p].b;
            EXPECT_EQ(differ, 0) << "an idle frame at " << director.getTime() << " s changed "
                                 << differ << " pixels";
        }
        return true;
    };
    services.hostConfirm = [&](bool yes) { return host->answerConfirm(yes); };
    services.hostVideo = [&](bool watched) { return host->finishVideo(watched); };
    services.hostInterstitial = [&] { return host->closeInterstitial(); };
    ScriptDriver driver(services);
    const ScriptDriver::Outcome outcome = driver.run(parsed.script);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // The demo has both: screens that move and screens that stand still.
    EXPECT_GT(compared, 20);
    EXPECT_GT(busy, 20);

    qm::Engine::get().host().setBackend(nullptr);
    host.reset();
    AppInfo::setEndpoint("");
    GameTestState::reset();
}

}  // namespace
