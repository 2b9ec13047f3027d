// Glyph metrics and white glyph images (tinted when drawn), rendered once per code point and
// scale.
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

// The inked part of `c` in `font`; null for glyphs that draw nothing or cannot be rendered.
std::shared_ptr<SdlGlyphTexture> render(const SdlContextPtr& context, TTF_Font* font, char32_t c,
                                        std::weak_ptr<SdlFont> owner) {
    if (drawsNothing(c)) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    // The rendered image starts at the pen, or further left for glyphs that reach back, and
    // hangs from the line's top; only its inked part is kept.
    float left = static_cast<float>(std::min(0, minx));
    float top = 0;
    const SDL_Rect ink = inkBox(surface);
    SDL_Surface* kept = surface;
    if (ink.w != surface->w || ink.h != surface->h) {
        kept = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, surface->format->format);
        if (kept) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            SDL_Rect from = ink;
            SDL_BlitSurface(surface, &from, kept, nullptr);
            left += static_cast<float>(ink.x);
            top = static_cast<float>(ink.y);
        } else {
            kept = surface;
        }
    }
    std::shared_ptr<SdlGlyphTexture> image;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(context->renderer(), kept)) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        image = std::make_shared<SdlGlyphTexture>(context, texture, kept->w, kept->h, c, left, top,
                                                  std::move(owner));
    }
    if (kept != surface) SDL_FreeSurface(kept);
    SDL_FreeSurface(surface);
    return image;
}
}  // namespace

std::shared_ptr<SdlFont> SdlFont::open(const SdlContextPtr& context, const std::string& path,
                                       float size) {
    const int points = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (!font) return nullptr;
    return std::make_shared<SdlFont>(context, font, path, points);
}

SdlFont::SdlFont(SdlContextPtr context, TTF_Font* font, std::string path, int points)
    : context_(std::move(context)), font_(font), path_(std::move(path)), points_(points) {
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font_));
    ascent_ = static_cast<float>(TTF_FontAscent(font_));
    height_ = static_cast<float>(TTF_FontHeight(font_));
}

SdlFont::~SdlFont() {
    keepSharpScale(0);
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
    std::shared_ptr<const SdlGlyphTexture> image;
    if (!glyphs_.find(c, image)) {
        image = render(context_, font_, c, weak_from_this());
        glyphs_.add(c, image);
        if (image) {
            // Images a label no longer shows are swept out as the list doubles.
            handedOut_.push_back(image);
            if (handedOut_.size() >= 2 * std::max<size_t>(handedOutAtSweep_, 64)) {
                handedOut_.erase(std::remove_if(handedOut_.begin(), handedOut_.end(),
                                                [](const auto& w) { return w.expired(); }),
                                 handedOut_.end());
                handedOutAtSweep_ = handedOut_.size();
            }
        }
    }
    Glyph g;
    g.advance = advance(c);
    if (image) {
        g.texture = image;
        g.left = image->left();
        g.top = image->top();
    }
    return g;
}

void SdlFont::keepSharpScale(float scale) {
    if (sharpScale_ == 0 || sharpScale_ == scale) return;
    for (const auto& weak : handedOut_)
        if (auto image = weak.lock()) image->forgetSharp();
    sharpGlyphs_.reset();
    if (sharpFont_) TTF_CloseFont(sharpFont_);
    sharpFont_ = nullptr;
    sharpScale_ = 0;
}

SdlGlyphTexture::Sharp SdlFont::sharpen(const SdlGlyphTexture& glyph, float scale) {
    SdlGlyphTexture::Sharp sharp;
    sharp.scale = scale;
    if (path_.empty() || scale <= 0) return sharp;
    if (sharpScale_ != scale) {
        keepSharpScale(scale);
        sharpScale_ = scale;
        // The face's size in pixels is its points times dpi / 72.
        const auto dpi = static_cast<unsigned>(std::max(1L, std::lround(72 * scale)));
        sharpFont_ = TTF_OpenFontDPI(path_.c_str(), points_, dpi, dpi);
        sharpGlyphs_ = std::make_unique<SdlGlyphCache>(kCachedGlyphBytes);
    }
    if (!sharpFont_) return sharp;
    const char32_t c = glyph.codepoint();
    std::shared_ptr<const SdlGlyphTexture> image;
    if (!sharpGlyphs_->find(c, image)) {
        image = render(context_, sharpFont_, c, {});
        sharpGlyphs_->add(c, image);
    }
    if (!image) return sharp;
    // Both images sit on the same baseline and start from the same pen; the sharp one is drawn
    // at its own pixels.
    const float baseline = ascent_ - glyph.top();
    const float sharpBaseline = static_cast<float>(TTF_FontAscent(sharpFont_)) - image->top();
    sharp.x = image->left() / scale - glyph.left();
    sharp.y = baseline - sharpBaseline / scale;
    sharp.width = static_cast<float>(image->width()) / scale;
    sharp.height = static_cast<float>(image->height()) / scale;
    sharp.image = std::move(image);
    return sharp;
}

}  // namespace qm
