// A window for the render tests that need one, on SDL's offscreen driver.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.hpp"
#include "engine/platform/Graphics.hpp"

namespace qm::rendertest {

// Swaps the engine's headless graphics for a width × height window drawn by the software
// renderer, as on machines without a GPU (the GL ones pull in driver libraries that keep their
// own allocations past exit).
inline void openSoftwareWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    EngineConfig config = Engine::get().config();
    config.headless = false;
    config.windowWidth = width;
    config.windowHeight = height;
    auto windowed = createDefaultGraphics(config);
    ASSERT_NE(windowed, nullptr);
    Engine::get().setGraphics(std::move(windowed));
}

}  // namespace qm::rendertest
