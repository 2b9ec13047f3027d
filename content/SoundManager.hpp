// The one place that plays the game's sound effects, gated by the player's sound switch.
#pragma once

#include "content/Singleton.hpp"

class SoundManager : public Singleton<SoundManager> {
public:
    enum SeType : int {
        CorrectAnswer = 0,
        IncorrectAnswer = 1,
        PlayTap = 2,
        Tap = 3,
        TapStart = 4,
        Call = 5,
    };
    static constexpr int kSeCount = 6;

    // The effect's file name, found through the "sound" search path; empty outside 0..5.
    static const char* fileName(int type);

    // Called once at launch, on the game thread: preloads the six effects in order.
    void initialize();
    // Plays once, overlapping whatever plays already; nothing when sound is off. Values
    // outside the six effects play nothing.
    void playSe(SeType type);
    void playSe(int type);
    // With sound off, stops the background music; with sound on, leaves it alone.
    void playBgm();
    void stopBgm();
    // Stops every playing effect, then the background music.
    void stopAllSe();

private:
    friend class Singleton<SoundManager>;
    SoundManager() = default;
};
