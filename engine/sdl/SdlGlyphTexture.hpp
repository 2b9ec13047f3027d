// A glyph's image, which knows its font and letter so that a frame drawn larger than the design
// can take the same letter rendered at that frame's own scale instead of stretching this one.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/sdl/SdlTexture.hpp"

namespace qm {

class SdlFont;

class SdlGlyphTexture : public SdlTexture {
public:
    // `left` and `top` place the image from the pen and the line box's top, in its own pixels.
    // `font` is empty for images that are themselves rendered at a frame's scale.
    SdlGlyphTexture(SdlContextPtr context, SDL_Texture* texture, int width, int height,
                    char32_t codepoint, float left, float top, std::weak_ptr<SdlFont> font);

    char32_t codepoint() const { return codepoint_; }
    float left() const { return left_; }
    float top() const { return top_; }

    // The letter rendered for a frame at `scale` pixels per design unit, and where it sits: its
    // top-left corner `x` right of and `y` below this image's, and its size, in design units.
    struct Sharp {
        std::shared_ptr<const SdlGlyphTexture> image;  // null when none can be had
        float scale = 0;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    // Rendered on first use and kept while this image lives or until its font drops the scale.
    // Null when there is none for that scale. Game thread only.
    const Sharp* sharp(float scale) const;
    void forgetSharp() const { sharp_ = {}; }

private:
    char32_t codepoint_;
    float left_;
    float top_;
    std::weak_ptr<SdlFont> font_;
    mutable Sharp sharp_;
};

}  // namespace qm
