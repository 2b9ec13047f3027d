// The SDL window (window mode only) and renderer, shared by everything made from them so a
// texture or font that outlives the graphics backend is still freed safely.
#pragma once

#include <SDL.h>

#include <cstddef>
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

    // Pictures decode on workers. A frame drawn to be shown in the window takes only the ones
    // that have arrived, and uploads no more of them than a frame's budget, so no frame stalls
    // on a new scene's pictures; the rest show in the frames after. Every other frame
    // (headless, screenshots, benchmarks) waits for each picture it draws, so it is repeatable.
    void beginShownFrame() {
        shownFrame_ = true;
        uploadedBytes_ = 0;
        picturesPending_ = false;
    }
    void endShownFrame() { shownFrame_ = false; }
    // A picture the last shown frame left out: another frame should follow.
    bool picturesPending() const { return picturesPending_; }
    // Whether a picture of `bytes` may be uploaded now (`arrived`: its decode has finished).
    bool mayUpload(bool arrived, size_t bytes) {
        if (!shownFrame_) return true;
        // The first one always goes, so a picture larger than the budget shows all the same.
        if (!arrived || (uploadedBytes_ > 0 && uploadedBytes_ + bytes > kUploadBytesPerFrame)) {
            picturesPending_ = true;
            return false;
        }
        uploadedBytes_ += bytes;
        return true;
    }
    // About two pictures of 600 × 800 a frame.
    static constexpr size_t kUploadBytesPerFrame = size_t(4) << 20;

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless: what the software renderer draws on
    SDL_Texture* checkerboard_ = nullptr;
    bool shownFrame_ = false;
    bool picturesPending_ = false;
    size_t uploadedBytes_ = 0;
};

using SdlContextPtr = std::shared_ptr<SdlContext>;

}  // namespace qm
