// Uploading surfaces and freeing textures.
#include "engine/sdl/SdlTexture.hpp"

#include <chrono>
#include <memory>

#include "engine/core/Log.hpp"

namespace qm {

// Turns decoded surfaces into alpha-blended renderer textures, either at once through fromSurface
// or on first draw, when sdl() finds a pending decode and calls finishDecoding. A valid decoding_
// means the surface still belongs to this object; once it is cleared, texture_ is final and later
// draws return it directly.
SdlTexture::SdlTexture(SdlContextPtr context, SDL_Texture* texture, std::string path, int width,
                       int height, bool placeholder, bool owned)
    : Texture(std::move(path), width, height, placeholder),
      context_(std::move(context)),
      texture_(texture),
      owned_(owned) {}

SdlTexture::SdlTexture(SdlContextPtr context, std::string path, int width, int height,
                       std::shared_future<SDL_Surface*> decoding)
    : Texture(std::move(path), width, height, false),
      context_(std::move(context)),
      texture_(nullptr),
      decoding_(std::move(decoding)) {}

SdlTexture::~SdlTexture() {
    // A picture never drawn still owns its surface. get() blocks until the worker has finished, so
    // destruction can wait for a decode.
    if (decoding_.valid()) {
        if (SDL_Surface* surface = decoding_.get()) SDL_FreeSurface(surface);
    }
    if (texture_ && owned_) SDL_DestroyTexture(texture_);
}

bool SdlTexture::finishDecoding() const {
    const bool arrived = decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    // The cost is counted at four bytes a pixel: 256 by 128 asks for 131072. Widening before
    // multiplying keeps large sizes from overflowing int.
    if (!context_->mayUpload(arrived, size_t(width()) * size_t(height()) * 4)) return false;
    SDL_Surface* surface = decoding_.get();
    // Dropping the future keeps sdl() from coming back here and the destructor from freeing the
    // surface a second time.
    decoding_ = {};
    if (surface && surface->w == width() && surface->h == height()) {
        texture_ = SDL_CreateTextureFromSurface(context_->renderer(), surface);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    if (surface) SDL_FreeSurface(surface);
    if (texture_) return true;
    Log::warning("image cannot be decoded: " + path());
    texture_ = context_->checkerboard();
    owned_ = false;
    return true;
}

std::unique_ptr<SdlTexture> SdlTexture::fromSurface(const SdlContextPtr& context,
                                                    SDL_Surface* surface, std::string path,
                                                    bool placeholder) {
    // The surface stays the caller's on every path; it is read here but not freed.
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(context->renderer(), surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(context, texture, std::move(path), surface->w, surface->h,
                                        placeholder);
}

}  // namespace qm
