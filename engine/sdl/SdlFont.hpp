// A TrueType face on SDL2_ttf with its glyph images cached per code point.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Font.hpp"
#include "engine/sdl/SdlContext.hpp"
#include "engine/sdl/SdlTexture.hpp"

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

private:
    struct Entry {
        std::unique_ptr<SdlTexture> texture;
        Glyph glyph;
    };

    SdlContextPtr context_;
    TTF_Font* font_;
    float lineSkip_ = 0;
    float ascent_ = 0;
    float height_ = 0;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<char32_t, Entry> glyphs_;
};

}  // namespace qm
