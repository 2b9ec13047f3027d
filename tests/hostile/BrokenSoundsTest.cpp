// Sound files gone missing or corrupt, played through the real sound device code (SDL's dummy
// driver): every effect call is harmless and each bad file is named once when it is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Singleton.hpp"
#include "content/SoundManager.hpp"
#include "engine/platform/AudioFactory.hpp"
#include "engine/testing/TestEngine.hpp"

namespace {

TEST(BrokenSoundsTest, MissingAndCorruptEffectsAreNamedOnceAndPlaySilently) {
    namespace fs = std::filesystem;
    // SDL picks badly when there is no sound card: the dummy driver, whatever the shell says.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = (fs::temp_directory_path() / "quillmark-sounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    fs::copy(std::string(QUILLMARK_TEST_ASSETS) + "/sound", root + "/sound");
    fs::remove(root + "/sound/tap.mp3");
    std::ofstream(root + "/sound/correct_answer.mp3", std::ios::binary) << "ID3 and then nothing";
    std::ofstream(root + "/sound/call.mp3", std::ios::binary) << std::string(5000, '\xff');

    {
        qm::testing::TestEngine engine({.assetRoot = root + "/"});
        engine.engine().files().addSearchPath("sound");
        qm::EngineConfig device;
        device.assetRoot = root + "/";
        device.headless = false;  // the real mixer, on SDL's dummy audio driver
        engine.engine().setAudio(qm::createDefaultAudio(device));
        Singleton<SoundManager>::resetForTesting();

        auto* sounds = SoundManager::getInstance();
        sounds->initialize();
        for (int round = 0; round < 3; ++round)
            for (int effect = -1; effect <= 6; ++effect)
                sounds->playSe(static_cast<SoundManager::SeType>(effect));
        sounds->stopAllSe();

        const auto lines = engine.logLines();
        auto mentions = [&](const char* name) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(name) != std::string::npos;
            });
        };
        EXPECT_EQ(mentions("tap.mp3"), 1);
        // The decoder may take garbage for silence; if it refuses, it says so once.
        EXPECT_LE(mentions("correct_answer.mp3"), 1);
        EXPECT_LE(mentions("call.mp3"), 1);
        Singleton<SoundManager>::resetForTesting();
    }
    fs::remove_all(root);
}

// Silent MPEG-2 layer III frames (8 kbit/s, 24 kHz, mono): 24 bytes for 24 ms of sound, so a
// small file holds minutes, which the mixer would decode whole at 176 kB a second.
std::string silence(double seconds) {
    std::string frame = std::string("\xff\xf3\x14\xc0", 4) + std::string(20, '\0');
    std::string out;
    for (int i = 0; i < static_cast<int>(seconds / 0.024); ++i) out += frame;
    return out;
}

TEST(BrokenSoundsTest, EffectsTooLongOrTooLargeAreRefusedWithoutDecoding) {
    namespace fs = std::filesystem;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = (fs::temp_directory_path() / "quillmark-sounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    fs::copy(std::string(QUILLMARK_TEST_ASSETS) + "/sound", root + "/sound");
    // Ten minutes in 600 kB, under the byte budget; and 27 minutes in 1.6 MB, over it.
    std::ofstream(root + "/sound/call.mp3", std::ios::binary) << silence(600);
    std::ofstream(root + "/sound/tap.mp3", std::ios::binary) << silence(1600);
    // Just within both budgets: still played.
    std::ofstream(root + "/sound/play_tap.mp3", std::ios::binary) << silence(9);

    {
        qm::testing::TestEngine engine({.assetRoot = root + "/"});
        engine.engine().files().addSearchPath("sound");
        qm::EngineConfig device;
        device.assetRoot = root + "/";
        device.headless = false;
        engine.engine().setAudio(qm::createDefaultAudio(device));
        Singleton<SoundManager>::resetForTesting();

        auto* sounds = SoundManager::getInstance();
        sounds->initialize();
        for (int effect = 0; effect < SoundManager::kSeCount; ++effect)
            sounds->playSe(static_cast<SoundManager::SeType>(effect));
        sounds->stopAllSe();

        const auto lines = engine.logLines();
        auto refused = [&](const char* name) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find("sound refused") != std::string::npos &&
                       l.find(name) != std::string::npos;
            });
        };
        EXPECT_EQ(refused("call.mp3"), 1);
        EXPECT_EQ(refused("/tap.mp3"), 1);
        EXPECT_EQ(refused("play_tap.mp3"), 0);
        EXPECT_EQ(refused("correct_answer.mp3"), 0);
        Singleton<SoundManager>::resetForTesting();
    }
    fs::remove_all(root);
}

}  // namespace
