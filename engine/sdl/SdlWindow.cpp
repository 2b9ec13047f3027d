// Mouse and window events to fingers in design space.
#include "engine/sdl/SdlWindow.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/Director.hpp"

namespace qm {

namespace {
bool ctrlHeld() {
    return (SDL_GetModState() & KMOD_CTRL) != 0;
}
}  // namespace

Vec2 SdlWindow::mirrored(Vec2 pixel) const {
    const Size frame = director_.getFrameSize();
    return {frame.width - pixel.x, frame.height - pixel.y};
}

void SdlWindow::press(Vec2 pixel, bool ctrl) {
    mouseDown_ = true;
    director_.touchDown(kMouseFinger, director_.frameToDesign(pixel));
    if (ctrl) {
        mirrorDown_ = true;
        director_.touchDown(kMirrorFinger, director_.frameToDesign(mirrored(pixel)));
    }
}

void SdlWindow::drag(Vec2 pixel, bool ctrl) {
    if (!mouseDown_) return;
    director_.touchMove(kMouseFinger, director_.frameToDesign(pixel));
    const Vec2 other = director_.frameToDesign(mirrored(pixel));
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
    if (mirrorDown_) {
        mirrorDown_ = false;
        director_.touchUp(kMirrorFinger, director_.frameToDesign(mirrored(pixel)));
    }
    if (mouseDown_) {
        mouseDown_ = false;
        director_.touchUp(kMouseFinger, director_.frameToDesign(pixel));
    }
}

bool SdlWindow::pollEvents() {
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) any = handle(e) || any;
    return any;
}

bool SdlWindow::waitEvents(int milliseconds) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(0, milliseconds)) == 0) return false;
    const bool changed = handle(e);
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
                    // Mouse positions come in window units, so the frame is measured in them
                    // too; presenting scales to the real pixels by itself.
                    director_.setFrameSize(e.window.data1, e.window.data2);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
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
                if (e.key.keysym.sym == SDLK_F5 && e.key.repeat == 0 && onReload) onReload();
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace qm
