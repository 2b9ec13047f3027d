// The player's small saved flags, and the in-memory counters that pace the ads.
#pragma once

#include "content/Singleton.hpp"

class GameManager : public Singleton<GameManager> {
public:
    // Counters other screens read, bump and reset directly (game thread only). Every launch
    // starts them at zero; they are never saved.
    int trapCounter = 0;          // result layers since the last trap decision
    int qaTrapCounter = 0;        // questionnaire cushions since the last trap decision
    int interstitialCounter = 0;  // retry/next moves since the last interstitial

    // The flags live in the settings store only, so these need no instance.
    static bool isFirstBoot();
    static void updateFirstBoot();
    static bool isSoundEnable();
    static void setSoundEnable(bool enable);
    static bool isCheckHint(int stageId, int sectionId);
    static void checkHint(int stageId, int sectionId);
    static int getHintCheckCount();
    static void incrementHintCheckCount();
    static bool notWriteReview();
    static void haveWriteReview();
    // Advances the review pacing counter; true on every tenth call.
    static bool reachedToThreshold();

private:
    friend class Singleton<GameManager>;
    GameManager() = default;
};
