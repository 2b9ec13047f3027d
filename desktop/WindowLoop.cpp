// Fixed frames, drawn on change.
#include "desktop/WindowLoop.hpp"

#include <algorithm>
#include <thread>

#include "desktop/FrameTimes.hpp"
#include "engine/core/Director.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlWindow.hpp"

WindowLoop::WindowLoop(qm::Director& director, qm::Graphics& graphics, qm::SdlWindow& window,
                       std::function<void()> step)
    : director_(director),
      graphics_(graphics),
      window_(window),
      step_(std::move(step)),
      start_(Clock::now()) {}

WindowLoop::Clock::duration WindowLoop::interval() const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director_.getAnimationInterval()));
}

bool WindowLoop::runFrames(long frames) {
    long ran = 0;
    while (ran < frames)
        if (!turn(frames - ran, ran)) return false;
    return true;
}

void WindowLoop::runUntilClosed() {
    long ran = 0;
    while (turn(-1, ran)) {
    }
}

bool WindowLoop::turn(long limit, long& ran) {
    const Clock::time_point awake = Clock::now();
    if (window_.pollEvents()) dirty_ = true;
    if (window_.quitRequested()) return false;

    const Clock::duration frame = interval();
    const long behind = static_cast<long>((Clock::now() - start_) / frame) - due_;
    long frames = std::max(0L, behind);
    // An idle game loses nothing by running its frames late, so those are all run and the
    // clock keeps counting real time; a busy one skips what a stall would make it rush through.
    if (frames > kMaxCatchUp && !director_.isIdle()) {
        due_ += frames - kMaxCatchUp;
        frames = kMaxCatchUp;
    }
    if (limit >= 0) frames = std::min(frames, limit);
    for (long i = 0; i < frames; ++i) {
        if (!director_.isIdle()) dirty_ = true;
        step_();
        ++due_;
        ++ran;
        ++framesRun_;
    }
    if (frames > 0 && dirty_) {
        graphics_.presentFrame();
        if (frameTimes_)
            frameTimes_->add(std::chrono::duration<double>(Clock::now() - awake).count());
        ++presented_;
        // A picture left out shows in a following frame.
        dirty_ = graphics_.picturesPending();
    }
    if (limit >= 0 && ran >= limit && frames > 0) return true;

    // Busy or with a change to show: sleep until the next frame is due. Idle: until an event,
    // or until the frames a script waits for are due.
    const Clock::time_point next = start_ + frame * (due_ + 1);
    Clock::time_point until = next;
    const bool idle = !dirty_ && director_.isIdle();
    if (idle) {
        until = Clock::now() + std::chrono::milliseconds(kIdleWakeMilliseconds);
        if (limit >= 0) until = std::min(until, start_ + frame * (due_ + (limit - frames)));
        until = std::max(until, next);
    }
    const auto wait = until - Clock::now();
    if (wait > std::chrono::milliseconds(1)) {
        if (window_.waitEvents(static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(wait).count())))
            dirty_ = true;
    } else if (wait > Clock::duration::zero()) {
        std::this_thread::sleep_for(wait);
    }
    return !window_.quitRequested();
}
