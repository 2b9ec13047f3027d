// Window mode on the offscreen video driver (mouse fingers, presenting frames) and the audio
// backends.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "engine/platform/AudioFactory.hpp"
#include "engine/platform/SilentAudio.hpp"
#include "engine/sdl/SdlAudio.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "tests/render/RenderFixture.hpp"
#include "tests/render/SoftwareWindow.hpp"

using namespace qm;

namespace {

// Checks mouse input, frame drawing and sound against SDL's offscreen and dummy drivers. For
// input, tests push SDL mouse events onto the queue, pollEvents turns them into engine touches,
// and a listener over the whole design area writes each one into a list that the test compares in
// order. Drawing is checked by reading back a pixel after a frame has been presented. The audio
// tests stand apart from the window fixture: one looks at which backend a headless config gets,
// the other plays a generated WAV through SDL_mixer.
class WindowTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Exactly half the design size, so pixels map to design points without letterbox.
        rendertest::openSoftwareWindow(320, 568);
        Engine::get().director().setFrameSize(320, 568);

        auto catcher = Node::create();
        catcher->setContentSize(Size(640, 1136));
        auto listener = TouchListener::create();
        listener->onTouchBegan = [this](const Touch& t) {
            seen.push_back("down " + describe(t));
            return true;
        };
        listener->onTouchMoved = [this](const Touch& t) { seen.push_back("move " + describe(t)); };
        listener->onTouchEnded = [this](const Touch& t) { seen.push_back("up " + describe(t)); };
        Engine::get().events().addTouchListener(listener, catcher.get());
        scene().addChild(catcher);
    }
    // Gives "id@x,y" in design points; the int casts drop any fraction.
    static std::string describe(const Touch& t) {
        return std::to_string(t.id) + "@" + std::to_string(int(t.location.x)) + "," +
               std::to_string(int(t.location.y));
    }
    // Only queues the event: nothing reaches the listener until pollEvents runs. SDL_PushEvent
    // copies the event, so the local may go out of scope.
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    std::vector<std::string> seen;
};

// Window y runs down and design y runs up, at two design points per pixel: pixel (90, 160) becomes
// (180, 1136 - 320) = (180, 816). The second finger is mirrored through the centre, at (640 - 180,
// 1136 - 816) = (460, 320).
TEST_F(WindowTest, MouseIsOneFingerAndCtrlAddsAMirroredOne) {
    SdlWindow window(Engine::get().director());
    SDL_SetModState(KMOD_NONE);
    mouse(SDL_MOUSEBUTTONDOWN, 160, 284);
    mouse(SDL_MOUSEBUTTONUP, 160, 284);
    window.pollEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1@320,568", "up 1@320,568"}));

    seen.clear();
    // The queued mouse events carry no modifier, so Ctrl must stay set until pollEvents has run.
    // It is global SDL state, hence the reset afterwards.
    SDL_SetModState(KMOD_LCTRL);
    mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    mouse(SDL_MOUSEMOTION, 80, 160);
    mouse(SDL_MOUSEBUTTONUP, 80, 160);
    window.pollEvents();
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1@180,816", "down 2@460,320", "move 1@160,816",
                                              "move 2@480,320", "up 2@480,320", "up 1@160,816"}));
    EXPECT_FALSE(window.quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.pollEvents();
    EXPECT_TRUE(window.quitRequested());
}

TEST_F(WindowTest, PresentingAndScreenshotsWorkInAWindow) {
    scene().addChild(LayerColor::create(Color4B{0, 128, 0, 255}));
    Engine::get().graphics()->presentFrame();
    renderFrame();
    EXPECT_EQ(rendertest::rgb(at(320, 568)), "0,128,0");
}

TEST(AudioTest, HeadlessIsSilent) {
    EngineConfig config;
    config.headless = true;
    auto audio = createDefaultAudio(config);
    // The cast also gives null when no backend was made, so this one check covers both failures.
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
}

// A short mono 16-bit WAV of silence.
std::string silentWav() {
    const uint32_t samples = 800, bytes = samples * 2;
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xff));
        w.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 1600 bytes of samples.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of 2 bytes, so the clip lasts a tenth of a second.
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    w.append(bytes, '\0');
    return w;
}

TEST(AudioTest, DeviceBackendPlaysOverlappingEffectsAndReportsMissingFilesOnce) {
    // Has to come before the device is opened; the final 0 keeps a driver already chosen in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    qm::testing::TestEngine te;
    auto audio = SdlAudio::create();
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    const std::string wav = te.writableDir() + "tap.wav";
    ASSERT_TRUE(Files::writeAtomically(wav, silentWav()));
    audio->preloadEffect(wav);
    for (int i = 0; i < 3; ++i) audio->playEffect(wav);
    // Channel -1 asks for the number of channels playing, so an effect that cut off the one before
    // it would fail here.
    EXPECT_GE(Mix_Playing(-1), 3);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Preloading and playing both meet the missing file, yet together they may log it only once.
    audio->preloadEffect("sound/none.wav");
    audio->playEffect("sound/none.wav");
    int lines = 0;
    for (const auto& line : te.logLines())
        lines += line.find("sound/none.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
    audio->stopBackgroundMusic();
}

}  // namespace
