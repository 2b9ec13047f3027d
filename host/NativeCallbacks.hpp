// What the host calls back: each answer becomes a custom event on the game thread.
#pragma once

// Callable from any thread: each only queues its event's dispatch on the game thread.
class NativeCallbacks {
public:
    static void adstirSuccess();
    static void adstirFailed();
    static void confirmPositive();
    static void confirmNegative();
    static void adDidCompletePlaying();
    static void didCloseInterstitial();
    // Posts nothing: tells the host whether to use its alternative rectangle ad units.
    static bool useOtherRectangleId();
};
