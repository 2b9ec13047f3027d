// A texture held by the SDL renderer.
#pragma once

#include <SDL.h>

#include <future>
#include <string>

#include "engine/platform/Texture.hpp"
#include "engine/sdl/SdlContext.hpp"

namespace qm {

class SdlTexture : public Texture {
public:
    // Takes ownership of `texture` unless `owned` is false (the context's checkerboard).
    SdlTexture(SdlContextPtr context, SDL_Texture* texture, std::string path, int width, int height,
               bool placeholder, bool owned = true);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // An image still being decoded on a worker thread, with the size its file header gives;
    // it is uploaded the first time it is drawn. Takes ownership of the surface.
    SdlTexture(SdlContextPtr context, std::string path, int width, int height,
               std::shared_future<SDL_Surface*> decoding);

    // Game thread: uploads a decoded picture first. Null while a frame to be shown goes on
    // without it (not decoded yet, or the frame's uploads spent); otherwise it waits for the
    // decode (see SdlContext::mayUpload).
    SDL_Texture* sdl() const {
        if (decoding_.valid() && !finishDecoding()) return nullptr;
        return texture_;
    }

    // Uploads a surface; null (and nothing owned) when SDL refuses it.
    static std::unique_ptr<SdlTexture> fromSurface(const SdlContextPtr& context,
                                                   SDL_Surface* surface, std::string path,
                                                   bool placeholder);

private:
    // False when the upload is left for a later frame.
    bool finishDecoding() const;

    SdlContextPtr context_;
    // Made from the decoded surface on first use; a picture whose data turns out broken after
    // a good header draws as the context's checkerboard, which it does not own.
    mutable SDL_Texture* texture_;
    mutable bool owned_ = true;
    mutable std::shared_future<SDL_Surface*> decoding_;
};

}  // namespace qm
