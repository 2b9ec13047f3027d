// A hidden window on SDL's offscreen video driver gives a GL context without a display.
#include "bench/support/OffscreenGl.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "engine/sdl/SdlGraphics.hpp"

std::unique_ptr<qm::Graphics> OffscreenGl::createGraphics() {
    const int width = 640, height = 1136;
    // The context's teardown quits SDL_ttf and the video subsystem once each, so it takes
    // its own reference to both.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no GL: %s\n", SDL_GetError());
        return nullptr;
    }
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("quillmark-bench", 0, 0, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = nullptr;
    if (window) {
        for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || SDL_strcmp(info.name, "opengl") != 0)
                continue;
            renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (!renderer) {
        std::fprintf(stderr, "no GL renderer: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto context = std::make_shared<qm::SdlContext>(window, renderer, nullptr);
    auto graphics = std::make_unique<qm::SdlGraphics>(context);
    // Made now to fail early; each draw then sizes it to the design resolution.
    if (!graphics->sdlRenderer().setSize(width, height)) return nullptr;
    return graphics;
}

const char* OffscreenGl::rendererName(qm::Graphics& graphics) {
    auto* sdl = dynamic_cast<qm::SdlGraphics*>(&graphics);
    if (!sdl) return "none";
    static SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl->sdl(), &info) != 0) return "unknown";
    return info.name;
}

void OffscreenGl::finish(qm::Graphics& graphics) {
    auto* sdl = dynamic_cast<qm::SdlGraphics*>(&graphics);
    if (!sdl) return;
    SDL_Renderer* r = sdl->sdl();
    SDL_SetRenderTarget(r, sdl->sdlRenderer().frame());
    const SDL_Rect one{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}
