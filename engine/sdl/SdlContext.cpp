// Tears down the renderer, then the window or surface it drew on.
#include "engine/sdl/SdlContext.hpp"

#include <SDL_ttf.h>

namespace qm {

SdlContext::~SdlContext() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace qm
