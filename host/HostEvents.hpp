// The custom events the host's answers become: NativeCallbacks dispatches them, screens
// listen for them. The spellings are the host's own, typos included.
#pragma once

struct HostEvents {
    static constexpr const char* kVideoSuccess = "adstir_callback_sccess";
    static constexpr const char* kVideoFailed = "adstir_callback_failed";
    static constexpr const char* kVideoCompleted = "rewardBasedVideoAdDidCompletePlaying";
    static constexpr const char* kConfirmPositive = "confirm_positive";
    static constexpr const char* kConfirmNegative = "confirm_negative";
    static constexpr const char* kInterstitialClosed = "did_close_interstitial";
};
