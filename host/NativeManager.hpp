// Calls into the host activity: ads, dialogs, analytics, sharing, browser, language, text.
#pragma once

#include <functional>
#include <string>

// Every operation looks its host method up anew and, when the method is missing, does nothing
// and returns its default. Called on the game thread.
class NativeManager {
public:
    // Where a rectangle ad shows; handed to the host as a 32-bit integer.
    enum RectanglePlace { Hint = 0, Trap = 1, Retry = 2, Result = 3, Config = 4 };

    // Ad network ids as drawn by AppInfo.
    static constexpr int kAdMob = 0;
    static constexpr int kFive = 1;
    static constexpr int kAdGeneration = 2;

    static void setupRectangle(int count);
    static void showRectangle(RectanglePlace place, float value);
    static void hideRectangle(RectanglePlace place);
    static void showInterstitial();
    static bool isReadyVideo();
    static void showVideoReward();
    static void confirmMessage(std::string message, std::string positive, std::string negative);
    // `completion` runs right after the host call returns (not when the share is done), and
    // not at all when the host has no share method.
    static void shareTwitter(std::string text, std::string imagePath,
                             std::function<void()> completion);
    static void openURL(std::string url);
    static void sendScreen(std::string name);
    static void sendRetention(std::string text);
    static void sendEventToTenjin(std::string first, std::string second);
    static std::string getLanguageCode();
    static int getStringLength(std::string text);
    static std::string strSubstring(std::string text, int start, int count);
};
