// Sound effects: the six files, the sound switch, and the music stops.
#include <string>
#include <vector>

#include "ContentFixture.hpp"
#include "engine/platform/SilentAudio.hpp"

namespace {

class SoundManagerTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        auto audio = std::make_unique<qm::SilentAudio>();
        // The plain pointer must be taken before the move. The engine owns the audio object
        // afterwards, and audio_ is valid only until the engine is destroyed or given another one.
        audio_ = audio.get();
        engine_->engine().setAudio(std::move(audio));
        // Of the six effects only tap.mp3 exists on disk here. It is found through the search path
        // and reaches the audio layer with its full path, while the other five are passed on by
        // their bare names.
        engine_->engine().files().addSearchPath("sound");
        writeAsset("sound/tap.mp3", "x");
    }
    std::string tapPath() const { return assetDir_ + "sound/tap.mp3"; }

    qm::SilentAudio* audio_ = nullptr;
};

TEST_F(SoundManagerTest, InitializePreloadsTheSixEffectsInOrder) {
    SoundManager::getInstance()->initialize();
    const std::vector<std::string> expected = {
        "preload:correct_answer.mp3", "preload:incorrect_answer.mp3", "preload:play_tap.mp3",
        "preload:" + tapPath(),       "preload:tap_start.mp3",        "preload:call.mp3",
    };
    EXPECT_EQ(audio_->calls, expected);
}

TEST_F(SoundManagerTest, EffectsPlayOnlyWithSoundOnAndOnlyForKnownValues) {
    auto* sound = SoundManager::getInstance();
    sound->playSe(SoundManager::Tap);
    sound->playSe(SoundManager::SeType::Tap);  // overlapping plays are both made
    sound->playSe(SoundManager::Call);
    // The six effects have the values 0 to 5, so 6 and -1 lie just outside on either side. Like
    // the cast 42 below, they must leave no trace in the recorded calls.
    sound->playSe(6);
    sound->playSe(-1);
    sound->playSe(static_cast<SoundManager::SeType>(42));
    GameManager::setSoundEnable(false);
    // A valid effect this time, so only the sound switch can be what keeps it out of the list.
    sound->playSe(SoundManager::CorrectAnswer);
    const std::vector<std::string> expected = {"play:" + tapPath(), "play:" + tapPath(),
                                               "play:call.mp3"};
    EXPECT_EQ(audio_->calls, expected);
}

TEST_F(SoundManagerTest, MusicStops) {
    auto* sound = SoundManager::getInstance();
    sound->playBgm();  // sound on: nothing to do
    EXPECT_TRUE(audio_->calls.empty());
    GameManager::setSoundEnable(false);
    // With sound off, the same call that did nothing before now stops the music.
    sound->playBgm();
    sound->stopBgm();
    sound->stopAllSe();
    const std::vector<std::string> expected = {"stopBackgroundMusic", "stopBackgroundMusic",
                                               "stopAllEffects", "stopBackgroundMusic"};
    EXPECT_EQ(audio_->calls, expected);
}

}  // namespace
