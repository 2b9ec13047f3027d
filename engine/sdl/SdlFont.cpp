// Glyph metrics and white glyph images (tinted when drawn), rendered once per code point.
#include "engine/sdl/SdlFont.hpp"

#include <cmath>

namespace qm {

namespace {
bool drawsNothing(char32_t c) {
    return c <= 0x20 || c == 0x3000 || c == 0x7f || (c >= 0x80 && c < 0xa0);
}
}  // namespace

std::shared_ptr<SdlFont> SdlFont::open(const SdlContextPtr& context, const std::string& path,
                                       float size) {
    const int points = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (!font) return nullptr;
    return std::make_shared<SdlFont>(context, font);
}

SdlFont::SdlFont(SdlContextPtr context, TTF_Font* font)
    : context_(std::move(context)), font_(font) {
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font_));
    ascent_ = static_cast<float>(TTF_FontAscent(font_));
    height_ = static_cast<float>(TTF_FontHeight(font_));
}

SdlFont::~SdlFont() {
    glyphs_.clear();
    TTF_CloseFont(font_);
}

float SdlFont::advance(char32_t c) {
    if (c == '\n' || c == '\r') return 0;
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv) != 0)
        adv = 0;
    const float a = static_cast<float>(adv);
    advances_.emplace(c, a);
    return a;
}

Font::Glyph SdlFont::glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second.glyph;
    Entry entry;
    entry.glyph.advance = advance(c);
    if (!drawsNothing(c)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv);
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        if (surface) {
            entry.texture = SdlTexture::fromSurface(context_, surface, {}, false);
            SDL_FreeSurface(surface);
        }
        // The rendered image starts at the pen, or further left for glyphs that reach back.
        entry.glyph.left = static_cast<float>(std::min(0, minx));
        entry.glyph.top = 0;
        entry.glyph.texture = entry.texture.get();
    }
    const Glyph g = entry.glyph;
    glyphs_.emplace(c, std::move(entry));
    return g;
}

}  // namespace qm
