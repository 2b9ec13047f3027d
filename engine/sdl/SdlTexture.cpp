// Uploading surfaces and freeing textures.
#include "engine/sdl/SdlTexture.hpp"

#include <memory>

namespace qm {

SdlTexture::SdlTexture(SdlContextPtr context, SDL_Texture* texture, std::string path, int width,
                       int height, bool placeholder)
    : Texture(std::move(path), width, height, placeholder),
      context_(std::move(context)),
      texture_(texture) {}

SdlTexture::~SdlTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::unique_ptr<SdlTexture> SdlTexture::fromSurface(const SdlContextPtr& context,
                                                    SDL_Surface* surface, std::string path,
                                                    bool placeholder) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(context->renderer(), surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(context, texture, std::move(path), surface->w, surface->h,
                                        placeholder);
}

}  // namespace qm
