// Mouse and window events to fingers in design space.
#include "engine/sdl/SdlWindow.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Director.hpp"
#include "engine/sdl/SdlGraphics.hpp"

namespace qm {

namespace {
// Feeds SDL events into the director as up to two touches, the mouse and its mirror image.
// pollEvents and waitEvents pass each event to handle, which updates the window size, the quit
// flag or the callbacks, or calls press, drag and release; these convert window pixels to design
// space just before touching the director. mouseDown_ and mirrorDown_ record which fingers the
// director believes are down, so each touchDown is matched by one touchUp.
bool ctrlHeld() {
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}
}  // namespace

SdlWindow::SdlWindow(Director& director, SDL_Window* window)
    : director_(director), windowSize_(director.getFrameSize()) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // A zero size keeps the frame's size set above, so the mapping has a usable window to start
    // from.
    if (w > 0 && h > 0) windowSize_ = Size(static_cast<float>(w), static_cast<float>(h));
}

namespace {
SDL_Window* fittedWindow(Director& director, Graphics& graphics) {
    auto* sdl = dynamic_cast<SdlGraphics*>(&graphics);
    if (!sdl) return nullptr;
    // Fitting comes before the window is handed on, because the constructor that receives it
    // measures it at once.
    sdl->fitWindow(director.getDesignResolution());
    return sdl->window();
}
}  // namespace

SdlWindow::SdlWindow(Director& director, Graphics& graphics)
    : SdlWindow(director, fittedWindow(director, graphics)) {}

Vec2 SdlWindow::toDesign(Vec2 pixel) const {
    return Director::frameToDesign(pixel, windowSize_, director_.getDesignResolution());
}

Vec2 SdlWindow::mirrored(Vec2 pixel) const {
    // In an 800 by 600 window, (100, 50) mirrors to (700, 550). Mirroring is done in pixels,
    // before the mapping to design space.
    return {windowSize_.width - pixel.x, windowSize_.height - pixel.y};
}

void SdlWindow::press(Vec2 pixel, bool ctrl) {
    mouseDown_ = true;
    director_.touchDown(kMouseFinger, toDesign(pixel));
    if (ctrl) {
        mirrorDown_ = true;
        director_.touchDown(kMirrorFinger, toDesign(mirrored(pixel)));
    }
}

void SdlWindow::drag(Vec2 pixel, bool ctrl) {
    if (!mouseDown_) return;
    director_.touchMove(kMouseFinger, toDesign(pixel));
    const Vec2 other = toDesign(mirrored(pixel));
    // Ctrl can change in the middle of a drag: pressing it puts the second finger down, letting go
    // lifts it, and otherwise a finger already down just follows.
    if (ctrl && !mirrorDown_) {
        mirrorDown_ = true;
        director_.touchDown(kMirrorFinger, other);
    } else if (!ctrl && mirrorDown_) {
        mirrorDown_ = false;
        director_.touchUp(kMirrorFinger, other);
    } else if (mirrorDown_) {
        director_.touchMove(kMirrorFinger, other);
    }
}

void SdlWindow::release(Vec2 pixel) {
    // Each flag is tested and cleared, so a button-up that arrives after a focus loss has already
    // released the fingers sends nothing.
    if (mirrorDown_) {
        mirrorDown_ = false;
        director_.touchUp(kMirrorFinger, toDesign(mirrored(pixel)));
    }
    if (mouseDown_) {
        mouseDown_ = false;
        director_.touchUp(kMouseFinger, toDesign(pixel));
    }
}

bool SdlWindow::pollEvents() {
    SDL_Event e;
    // handle stands left of the || so that it runs for each event, even once the result is true.
    bool any = false;
    while (SDL_PollEvent(&e)) any = handle(e) || any;
    return any;
}

bool SdlWindow::waitEvents(int milliseconds) {
    SDL_Event e;
    // Clamped because SDL takes a negative timeout as waiting without limit. Zero back means the
    // time ran out with no event.
    if (SDL_WaitEventTimeout(&e, std::max(0, milliseconds)) == 0) return false;
    const bool changed = handle(e);
    // pollEvents comes first: with the operands swapped, a true `changed` would leave the rest of
    // the queue unhandled.
    return pollEvents() || changed;
}

bool SdlWindow::handle(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION && !mouseDown_) return false;
    {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Mouse positions come in window units, so the window is measured in them
                    // too; presenting scales to the real pixels by itself.
                    windowSize_ = Size(static_cast<float>(e.window.data1),
                                       static_cast<float>(e.window.data2));
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The button may come up while another window has the focus, so the drag ends
                    // now, at the last position seen.
                    release(lastPixel_);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (onBackground) onBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (onForeground) onForeground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    lastPixel_ =
                        Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    press(lastPixel_, ctrlHeld());
                }
                break;
            case SDL_MOUSEMOTION:
                lastPixel_ = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                drag(lastPixel_, ctrlHeld());
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    lastPixel_ =
                        Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    release(lastPixel_);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
                // Key repeats are skipped, so holding F5 reloads once.
                if (e.key.keysym.sym == SDLK_F5 && e.key.repeat == 0 && onReload) onReload();
                break;
            default:
                break;
        }
    }
    // Everything except buttonless motion counts as a possible change, including event types the
    // switch ignores.
    return true;
}

}  // namespace qm
