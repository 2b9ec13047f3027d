// A TrueType face on SDL2_ttf with its glyph images cached per code point. A frame drawn at a
// scale other than 1 takes its letters from the same face opened at that scale, so they are as
// sharp as its pixels; the layout keeps the design-sized metrics.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/SdlContext.hpp"
#include "engine/sdl/SdlGlyphCache.hpp"
#include "engine/sdl/SdlGlyphTexture.hpp"
#include "engine/text/Font.hpp"

namespace qm {

class SdlFont : public Font, public std::enable_shared_from_this<SdlFont> {
public:
    // Null when the file cannot be opened as a font.
    static std::shared_ptr<SdlFont> open(const SdlContextPtr& context, const std::string& path,
                                         float size);
    // `path` and `points` open the face again at other scales; without them letters are only
    // ever drawn from the design-sized images.
    SdlFont(SdlContextPtr context, TTF_Font* font, std::string path = {}, int points = 0);
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    float lineSkip() const override { return lineSkip_; }
    float ascent() const override { return ascent_; }
    float height() const override { return height_; }
    float advance(char32_t codepoint) override;
    Glyph glyph(char32_t codepoint) override;

    // Bytes of glyph images each scale's cache keeps (images still shown by a label live on as
    // well).
    static constexpr size_t kCachedGlyphBytes = size_t(256) << 10;
    size_t cachedGlyphBytes() const { return glyphs_.bytes(); }
    size_t cachedGlyphs() const { return glyphs_.count(); }
    size_t cachedSharpGlyphBytes() const { return sharpGlyphs_ ? sharpGlyphs_->bytes() : 0; }

    // `glyph` (one of this font's images) rendered at `scale`, from the face opened at that
    // scale. One scale is kept at a time: asking for another drops the last one.
    SdlGlyphTexture::Sharp sharpen(const SdlGlyphTexture& glyph, float scale);
    // Drops the face and images of any other scale, the shown ones included, once frames are
    // drawn at `scale` only.
    void keepSharpScale(float scale);

private:
    SdlContextPtr context_;
    TTF_Font* font_;
    std::string path_;
    int points_;
    float lineSkip_ = 0;
    float ascent_ = 0;
    float height_ = 0;
    std::unordered_map<char32_t, float> advances_;
    SdlGlyphCache glyphs_{kCachedGlyphBytes};
    // Every design-sized image handed out, to take back their sharp images with their scale.
    std::vector<std::weak_ptr<const SdlGlyphTexture>> handedOut_;
    size_t handedOutAtSweep_ = 0;
    float sharpScale_ = 0;           // 0: no face at another scale
    TTF_Font* sharpFont_ = nullptr;  // null at sharpScale_ when it could not be opened
    std::unique_ptr<SdlGlyphCache> sharpGlyphs_;
};

}  // namespace qm
