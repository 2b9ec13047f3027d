// The window's frame loop. The game clock runs in whole frames of the director's interval
// (1/60 s), paced by real time and catching up after a slow frame, so a frame number means the
// same moment as on the headless virtual clock. A frame is drawn only when something changed
// (an event, or a frame in which the director had work); otherwise the loop sleeps on events.
#pragma once

#include <chrono>
#include <functional>

namespace qm {
class Director;
class Graphics;
class SdlWindow;
}  // namespace qm
class FrameTimes;

class WindowLoop {
public:
    // `step` runs one frame of the game clock.
    WindowLoop(qm::Director& director, qm::Graphics& graphics, qm::SdlWindow& window,
               std::function<void()> step);

    // Exactly `frames` frames at the pace of real time; false once the window is closed.
    bool runFrames(long frames);
    // Until the player closes the window.
    void runUntilClosed();

    // Each drawn frame's time from waking to on screen goes there; null keeps none.
    void setFrameTimes(FrameTimes* times) { frameTimes_ = times; }

    long presented() const { return presented_; }
    long framesRun() const { return framesRun_; }

    // After a stall (a breakpoint, a dragged window) at most this many frames are caught up;
    // the rest of the stall is not played, so the game never jumps ahead.
    static constexpr long kMaxCatchUp = 6;
    // How long an idle window sleeps at most before it looks at the game thread's queue (a
    // network answer posts there without waking it).
    static constexpr int kIdleWakeMilliseconds = 100;

private:
    using Clock = std::chrono::steady_clock;
    // One pass: events, the frames that are due (at most `limit`), a draw if needed, then a
    // sleep until the next frame or event. False once the window is closed.
    bool turn(long limit, long& ran);
    Clock::duration interval() const;

    qm::Director& director_;
    qm::Graphics& graphics_;
    qm::SdlWindow& window_;
    std::function<void()> step_;
    Clock::time_point start_;
    long due_ = 0;  // frames of the pacing clock already run
    long framesRun_ = 0;
    long presented_ = 0;
    bool dirty_ = true;
    FrameTimes* frameTimes_ = nullptr;
};
