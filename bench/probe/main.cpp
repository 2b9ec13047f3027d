// What the start-up benchmark starts as a fresh process, and times until it prints "ready":
//   quillmark-probe title DIR  the game as the desktop program starts it, headless, with DIR
//                              as its writable folder, up to its first drawn frame of the
//                              title (fade over)
//   quillmark-probe decode F…  only decodes the image files F… (the baseline)
//   quillmark-probe empty      nothing: what every process of this program pays to start
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>

#include "bench/support/BenchGame.hpp"
#include "engine/platform/Graphics.hpp"

namespace {

// Straight out once the moment is reached: tearing down is not part of the start.
[[noreturn]] void ready() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "title") == 0) {
        BenchGame game(BenchGame::Backend::Software, argv[2]);
        if (!game.ok() || !game.launchToTitle()) return 1;
        game.graphics().drawFrame();
        // A frame on screen waits for the settings the launch wrote, as the window's does.
        game.engine().settings().flush();
        ready();
    }
    if (argc >= 2 && std::strcmp(argv[1], "decode") == 0) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        for (int i = 2; i < argc; ++i) {
            SDL_Surface* image = IMG_Load(argv[i]);
            if (!image) return 1;
            SDL_FreeSurface(image);
        }
        ready();
    }
    if (argc == 2 && std::strcmp(argv[1], "empty") == 0) ready();
    std::fputs("usage: quillmark-probe title DIR | decode FILE... | empty\n", stderr);
    return 2;
}
