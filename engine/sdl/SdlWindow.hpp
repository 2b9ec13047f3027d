// Window-mode input: turns SDL events into fingers for the director, and remembers when the
// player closed the window. The mouse is one finger; with Ctrl held, a second finger follows
// the mouse mirrored about the window's centre, so pinch zoom can be tried with a mouse.
#pragma once

#include <functional>

#include "engine/Vec2.hpp"

union SDL_Event;

namespace qm {

class Director;

class SdlWindow {
public:
    static constexpr int kMouseFinger = 1;
    static constexpr int kMirrorFinger = 2;

    explicit SdlWindow(Director& director) : director_(director) {}

    // Handles every pending event: mouse → fingers, window resize → the director's frame size,
    // close or Escape → quitRequested, F5 → onReload. Game thread only. True when an event
    // may have changed what is shown (a mouse moving with no button down changes nothing).
    bool pollEvents();
    // Sleeps until an event comes or `milliseconds` pass, then handles every pending event;
    // true as pollEvents says.
    bool waitEvents(int milliseconds);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // A minimised window is the desktop's "app in the background"; restoring it brings the app
    // back to the foreground.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // F5: the author asks for the edited content.
    std::function<void()> onReload;

private:
    bool handle(const SDL_Event& e);
    void press(Vec2 pixel, bool ctrl);
    void drag(Vec2 pixel, bool ctrl);
    void release(Vec2 pixel);
    Vec2 mirrored(Vec2 pixel) const;

    Director& director_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool mirrorDown_ = false;
    Vec2 lastPixel_;
};

}  // namespace qm
