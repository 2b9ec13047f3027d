// The sharp image of a glyph, asked of its font once per scale.
#include "engine/sdl/SdlGlyphTexture.hpp"

#include "engine/sdl/SdlFont.hpp"

namespace qm {

// Holds its font only weakly, so a glyph never keeps the face open; the sharp image is fetched
// through that link and cached here.
SdlGlyphTexture::SdlGlyphTexture(SdlContextPtr context, SDL_Texture* texture, int width, int height,
                                 char32_t codepoint, float left, float top,
                                 std::weak_ptr<SdlFont> font)
    : SdlTexture(std::move(context), texture, {}, width, height, false),
      codepoint_(codepoint),
      left_(left),
      top_(top),
      font_(std::move(font)) {}

const SdlGlyphTexture::Sharp* SdlGlyphTexture::sharp(float scale) const {
    // The font fills in the scale even when it has no image, so a failure is not retried until the
    // scale changes or forgetSharp runs.
    if (sharp_.scale != scale) {
        const std::shared_ptr<SdlFont> font = font_.lock();
        if (!font) return nullptr;
        sharp_ = font->sharpen(*this, scale);
    }
    return sharp_.image ? &sharp_ : nullptr;
}

}  // namespace qm
