// What the desktop host's own stand-ins say (ad boxes, video, share notice), in the language
// the game runs in: Japanese with the base string table, English with any other.
#pragma once

#include <string>

struct StandInTexts {
    std::string videoTitle;
    std::string interstitialTitle;
    std::string close;
    std::string footerBanner;
    std::string rectangle;  // follows the network's name: "AdMob rectangle · Hint"
    std::string shared;     // above the shared text
    std::string secondsLeftBefore, secondsLeftAfter;

    std::string secondsLeft(int seconds) const {
        return secondsLeftBefore + std::to_string(seconds) + secondsLeftAfter;
    }

    static const StandInTexts& japanese();
    static const StandInTexts& english();
    // For the language code the host reports.
    static const StandInTexts& forLanguage(const std::string& code);
};
