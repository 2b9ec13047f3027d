// A texture held by the SDL renderer.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/Texture.hpp"
#include "engine/sdl/SdlContext.hpp"

namespace qm {

class SdlTexture : public Texture {
public:
    // Takes ownership of `texture`.
    SdlTexture(SdlContextPtr context, SDL_Texture* texture, std::string path, int width, int height,
               bool placeholder);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* sdl() const { return texture_; }

    // Uploads a surface; null (and nothing owned) when SDL refuses it.
    static std::unique_ptr<SdlTexture> fromSurface(const SdlContextPtr& context,
                                                   SDL_Surface* surface, std::string path,
                                                   bool placeholder);

private:
    SdlContextPtr context_;
    SDL_Texture* texture_;
};

}  // namespace qm
