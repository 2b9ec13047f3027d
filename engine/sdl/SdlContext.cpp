// Tears down the renderer, then the window or surface it drew on.
#include "engine/sdl/SdlContext.hpp"

#include <SDL_ttf.h>

namespace qm {

SdlContext::~SdlContext() {
    if (checkerboard_) SDL_DestroyTexture(checkerboard_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* SdlContext::checkerboard() {
    // Without a renderer the result is null; a failed attempt leaves the member null too, so the
    // next call tries again.
    if (checkerboard_ || !renderer_) return checkerboard_;
    const int n = kCheckerboardSize;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < n; ++x) {
            // Squares are 8 pixels wide: x = 8, y = 0 sums to 1, so grey; x = 8, y = 8 sums to 2,
            // so magenta.
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            Uint8* p = row + x * 4;
            p[0] = magenta ? 255 : 128;
            p[1] = magenta ? 0 : 128;
            p[2] = magenta ? 255 : 128;
            p[3] = 255;
        }
    }
    SDL_UnlockSurface(s);
    checkerboard_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (checkerboard_) SDL_SetTextureBlendMode(checkerboard_, SDL_BLENDMODE_BLEND);
    return checkerboard_;
}

}  // namespace qm
