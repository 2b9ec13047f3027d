// Glyph metrics and white glyph images (tinted when drawn), rendered once per code point.
#include "engine/sdl/SdlFont.hpp"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {
bool drawsNothing(char32_t c) {
    return c <= 0x20 || c == 0x3000 || c == 0x7f || (c >= 0x80 && c < 0xa0);
}

// The part of a rendered glyph that has ink, with one clear pixel round it so that a scaled
// draw blends its edges as before; the whole image when it is not 32-bit or has no ink.
SDL_Rect inkBox(SDL_Surface* s) {
    SDL_Rect whole{0, 0, s->w, s->h};
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_MUSTLOCK(s)) return whole;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (!(row[x] & s->format->Amask)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return whole;
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(s->w - 1, x1 + 1);
    y1 = std::min(s->h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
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
    if (it != glyphs_.end()) {
        recent_.splice(recent_.end(), recent_, it->second.recent);
        return it->second.glyph;
    }
    Entry entry;
    entry.glyph.advance = advance(c);
    if (!drawsNothing(c)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv);
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        // The rendered image starts at the pen, or further left for glyphs that reach back,
        // and hangs from the line's top; only its inked part is kept.
        entry.glyph.left = static_cast<float>(std::min(0, minx));
        entry.glyph.top = 0;
        if (surface) {
            const SDL_Rect ink = inkBox(surface);
            SDL_Surface* kept = surface;
            if (ink.w != surface->w || ink.h != surface->h) {
                kept = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, surface->format->format);
                if (kept) {
                    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                    SDL_Rect from = ink;
                    SDL_BlitSurface(surface, &from, kept, nullptr);
                    entry.glyph.left += static_cast<float>(ink.x);
                    entry.glyph.top = static_cast<float>(ink.y);
                } else {
                    kept = surface;
                }
            }
            std::shared_ptr<SdlTexture> texture =
                SdlTexture::fromSurface(context_, kept, {}, false);
            if (texture) entry.bytes = size_t(kept->w) * size_t(kept->h) * 4;
            entry.glyph.texture = std::move(texture);
            if (kept != surface) SDL_FreeSurface(kept);
            SDL_FreeSurface(surface);
        }
    }
    const Glyph g = entry.glyph;
    cachedBytes_ += entry.bytes;
    entry.recent = recent_.insert(recent_.end(), c);
    glyphs_.emplace(c, std::move(entry));
    evict();
    return g;
}

void SdlFont::evict() {
    // The glyph just made stays, however large.
    while (cachedBytes_ > kCachedGlyphBytes && recent_.size() > 1) {
        auto it = glyphs_.find(recent_.front());
        recent_.pop_front();
        cachedBytes_ -= it->second.bytes;
        glyphs_.erase(it);
    }
}

}  // namespace qm
