// Window-mode input: turns SDL events into fingers for the director, and remembers when the
// player closed the window. The mouse is one finger; with Ctrl held, a second finger follows
// the mouse mirrored about the window's centre, so pinch zoom can be tried with a mouse.
// The window shows the director's frame (the phone's screen) scaled to any size: the mouse is
// mapped through the window's own size, and the frame stays what it is, so a session plays
// the same in any window and headless.
#pragma once

#include <functional>

#include "engine/math/Size.hpp"
#include "engine/math/Vec2.hpp"

union SDL_Event;
struct SDL_Window;

namespace qm {

class Director;
class Graphics;

class SdlWindow {
public:
    static constexpr int kMouseFinger = 1;
    static constexpr int kMirrorFinger = 2;

    // Without a window to measure, the window is taken to be the frame's size.
    explicit SdlWindow(Director& director, SDL_Window* window = nullptr);
    // The window of `graphics`, when it is the SDL backend's.
    SdlWindow(Director& director, Graphics& graphics);

    // Handles every pending event: mouse → fingers, window resize → the mouse's mapping,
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
    Vec2 toDesign(Vec2 pixel) const;

    Director& director_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool mirrorDown_ = false;
    Vec2 lastPixel_;
    Size windowSize_;
};

}  // namespace qm
