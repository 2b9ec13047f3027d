// A TrueType face on SDL2_ttf with its glyph images cached per code point: the most recently
// asked-for ones up to a byte bound, so a long story does not keep every letter it has shown.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/sdl/SdlContext.hpp"
#include "engine/sdl/SdlTexture.hpp"
#include "engine/text/Font.hpp"

namespace qm {

class SdlFont : public Font {
public:
    // Null when the file cannot be opened as a font.
    static std::shared_ptr<SdlFont> open(const SdlContextPtr& context, const std::string& path,
                                         float size);
    SdlFont(SdlContextPtr context, TTF_Font* font);
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    float lineSkip() const override { return lineSkip_; }
    float ascent() const override { return ascent_; }
    float height() const override { return height_; }
    float advance(char32_t codepoint) override;
    Glyph glyph(char32_t codepoint) override;

    // Bytes of glyph images the cache keeps (images still shown by a label live on as well).
    static constexpr size_t kCachedGlyphBytes = size_t(256) << 10;
    size_t cachedGlyphBytes() const { return cachedBytes_; }
    size_t cachedGlyphs() const { return glyphs_.size(); }

private:
    struct Entry {
        Glyph glyph;
        size_t bytes = 0;
        std::list<char32_t>::iterator recent;
    };
    void evict();

    SdlContextPtr context_;
    TTF_Font* font_;
    float lineSkip_ = 0;
    float ascent_ = 0;
    float height_ = 0;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<char32_t, Entry> glyphs_;
    std::list<char32_t> recent_;  // least recently asked for first
    size_t cachedBytes_ = 0;
};

}  // namespace qm
