// The SDL window (window mode only) and renderer, shared by everything made from them so a
// texture or font that outlives the graphics backend is still freed safely.
#pragma once

#include <SDL.h>

#include <memory>

namespace qm {

class SdlContext {
public:
    SdlContext(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
        : window_(window), renderer_(renderer), surface_(surface) {}
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The checkerboard drawn for every picture that cannot be shown, made on first use and
    // owned here; null when even it cannot be made. Game thread.
    SDL_Texture* checkerboard();
    static constexpr int kCheckerboardSize = 64;

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless: what the software renderer draws on
    SDL_Texture* checkerboard_ = nullptr;
};

using SdlContextPtr = std::shared_ptr<SdlContext>;

}  // namespace qm
