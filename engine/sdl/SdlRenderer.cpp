// Design space to target pixels, clips, and masked layers for clipping nodes.
#include "engine/sdl/SdlRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/sdl/SdlGlyphTexture.hpp"
#include "engine/sdl/SdlTexture.hpp"

namespace qm {

namespace {
// Every target and the upload texture share one format, so masking needs no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

// r_ is read from the member context_, as the parameter has been moved from by then; context_ must
// stay declared before r_ for this to hold.
SdlRenderer::SdlRenderer(SdlContextPtr context)
    : context_(std::move(context)), r_(context_->renderer()) {}

// A 480 by 320 design at scale 1.5 gives a 720 by 480 frame. A true result from the early return
// means the old frame and its contents are kept.
bool SdlRenderer::setSize(int designWidth, int designHeight, float scale) {
    const int width = static_cast<int>(std::lround(designWidth * scale));
    const int height = static_cast<int>(std::lround(designHeight * scale));
    // Stored before the size check, because two scales can round to the same pixel size while
    // toPixels still needs the exact one.
    scale_ = scale;
    if (frame_ && width == width_ && height == height_) return true;
    // Every target is frame-sized, so a new size makes them all again.
    for (const Target& t : pool_) SDL_DestroyTexture(t.texture);
    for (const Target& t : targets_) SDL_DestroyTexture(t.texture);
    pool_.clear();
    targets_.clear();
    // Clips are held in pixels of the old frame, so they mean nothing in the new one.
    clips_.clear();
    if (upload_) SDL_DestroyTexture(upload_);
    upload_ = nullptr;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    // The new size is kept even if making the frame fails. frame_ is null then, so the next call
    // passes the early return and tries again.
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0) return false;
    frame_ = SDL_CreateTexture(r_, kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) Log::error(std::string("cannot make the frame texture: ") + SDL_GetError());
    return frame_ != nullptr;
}

SDL_Texture* SdlRenderer::uploadTexture() {
    // Made on the first masked layer: a frame-sized texture costs start-up time and memory
    // that a game without clipping nodes on screen never needs.
    if (!upload_) {
        upload_ = SDL_CreateTexture(r_, kFormat, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (upload_) SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    }
    return upload_;
}

// The textures are destroyed in the body, while context_ is still held; members go only after it.
SdlRenderer::~SdlRenderer() {
    for (const Target& t : pool_) SDL_DestroyTexture(t.texture);
    for (const Target& t : targets_) SDL_DestroyTexture(t.texture);
    if (upload_) SDL_DestroyTexture(upload_);
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlRenderer::beginFrame() {
    // Layers left open go back to the pool with their drawn boxes, so takeTarget knows what to
    // clear in them.
    for (const Target& t : targets_) giveBack(t.texture, t.drawn);
    targets_.clear();
    clips_.clear();
    applyTarget();
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
}

// This reads whatever target is current, which is the frame only once each layer has been ended. A
// 2 by 2 frame fills 16 bytes.
bool SdlRenderer::readFrame(std::vector<uint8_t>& rgba) {
    if (!frame_) return false;
    rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    return SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) == 0;
}

// The top edge in pixels comes from the design's maxY. With scale 2 and a height of 640, design y
// from 10 to 30 becomes a top of 580 and a height of 40.
SDL_FRect SdlRenderer::toPixels(const Transform& transform, const Rect& rect) const {
    const Rect d = transform.apply(rect);
    const float s = scale_;
    return SDL_FRect{d.minX() * s, static_cast<float>(height_) - d.maxY() * s, d.size.width * s,
                     d.size.height * s};
}

// Grows the innermost open target's box, rounding outwards: x 10.3 with width 5 covers 10 to 16. A
// box too small would leave stale pixels on reuse and cut the layer when it is read back. The clip
// and the target's edges are ignored here, so users of the box clamp it.
void SdlRenderer::noteDrawn(const SDL_FRect& r) {
    if (targets_.empty()) return;
    Box b{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
          static_cast<int>(std::ceil(r.x + r.w)), static_cast<int>(std::ceil(r.y + r.h))};
    Box& d = targets_.back().drawn;
    // An empty box is replaced, not joined, or its zeros would stretch the result to the top-left
    // corner.
    if (d.empty()) {
        d = b;
    } else {
        d = {std::min(d.x0, b.x0), std::min(d.y0, b.y0), std::max(d.x1, b.x1),
             std::max(d.y1, b.y1)};
    }
}

void SdlRenderer::fillRect(const Transform& transform, const Rect& rect, Color4B color) {
    if (color.a == 0) return;
    const SDL_FRect px = toPixels(transform, rect);
    if (px.w <= 0 || px.h <= 0) return;
    // At alpha 255 blending would give the same pixels, so the fill simply overwrites.
    SDL_SetRenderDrawBlendMode(r_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(r_, &px);
    noteDrawn(px);
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source,
                              const Transform& transform, const Rect& dest, Color4B color) {
    if (color.a == 0) return;
    // A frame drawn at another scale than the design's takes its letters rendered at that
    // scale, where the design-sized ones would go: stretched ones would be soft.
    if (scale_ != 1) {
        if (const auto* glyph = dynamic_cast<const SdlGlyphTexture*>(&texture)) {
            if (drawSharp(*glyph, source, transform, dest, color)) return;
        }
    }
    // The cast is unchecked: textures passed to this renderer must be SdlTexture objects. Glyphs
    // that drawSharp turns down are drawn here too.
    copy(static_cast<const SdlTexture&>(texture), source, transform, dest, color, false);
}

bool SdlRenderer::drawSharp(const SdlGlyphTexture& glyph, const Rect& source,
                            const Transform& transform, const Rect& dest, Color4B color) {
    const float w = static_cast<float>(glyph.width());
    const float h = static_cast<float>(glyph.height());
    // The sharp image's offsets refer to the whole glyph, so a partial source cannot use them. The
    // size test also guards the divisions below.
    if (source.origin.x != 0 || source.origin.y != 0 || source.size.width != w ||
        source.size.height != h || w <= 0 || h <= 0)
        return false;
    const SdlGlyphTexture::Sharp* sharp = glyph.sharp(scale_);
    if (!sharp) return false;
    // Placed from the design-sized image's top-left corner (y up here, down in the offsets).
    const float fx = dest.size.width / w;
    const float fy = dest.size.height / h;
    // For a 10 by 10 glyph drawn into 20 by 20 at the origin, both factors are 2. A sharp image at
    // offset 1, 2 sized 6 by 5 then lands at left 2, bottom 6, 12 wide and 10 high.
    const Rect to(dest.minX() + sharp->x * fx, dest.maxY() - (sharp->y + sharp->height) * fy,
                  sharp->width * fx, sharp->height * fy);
    const auto& image = *sharp->image;
    copy(image, Rect(0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())),
         transform, to, color, true);
    return true;
}

void SdlRenderer::copy(const SdlTexture& texture, const Rect& source, const Transform& transform,
                       const Rect& dest, Color4B color, bool onPixelGrid) {
    SDL_Texture* t = texture.sdl();
    if (!t) return;
    SDL_FRect px = toPixels(transform, dest);
    if (px.w <= 0 || px.h <= 0) return;
    // An image drawn at its own pixels starts on a whole one, so it stays as sharp as it is.
    if (onPixelGrid) {
        px.x = std::round(px.x);
        px.y = std::round(px.y);
    }
    const SDL_Rect src{static_cast<int>(source.origin.x), static_cast<int>(source.origin.y),
                       static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
    // A frame at the design's own size keeps its pixels exact; one drawn larger or smaller for
    // a window filters its pictures, as the window used to filter the whole frame.
    SDL_SetTextureScaleMode(t, scale_ == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // These settings stay on the texture after the draw, so each copy sets them again rather than
    // inherit the last caller's tint.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    // px has a positive size by now and cannot show mirroring, so the flips come from the signs of
    // a and d.
    int flip = SDL_FLIP_NONE;
    if (transform.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (transform.d < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(r_, t, &src, &px, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    noteDrawn(px);
}

SdlRenderer::Box SdlRenderer::clipBox() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    return clips_.back();
}

// Picks the innermost open layer that has a texture, or the frame if none has. Call it after any
// change to targets_ or clips_, and after takeTarget or readBox, which leave another target
// current.
void SdlRenderer::applyTarget() {
    SDL_Texture* current = frame_;
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (it->texture) {
            current = it->texture;
            break;
        }
    }
    SDL_SetRenderTarget(r_, current);
    // Switching targets resets the clip, so it is set again each time.
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, nullptr);
    } else {
        const Box& b = clips_.back();
        const SDL_Rect rect{b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0)};
        SDL_RenderSetClipRect(r_, &rect);
    }
}

void SdlRenderer::pushClip(const Rect& designRect) {
    const SDL_FRect px = toPixels(Transform::identity(), designRect);
    // Edges are rounded rather than the size, so clips that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21.
    Box b{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
          static_cast<int>(std::lround(px.x + px.w)), static_cast<int>(std::lround(px.y + px.h))};
    const Box outer = clipBox();
    // Each entry is already cut by the ones around it, so the last alone is the clip in force.
    // Inside 0 to 100, a clip of 80 to 150 is stored as 80 to 100.
    b = {std::max(b.x0, outer.x0), std::max(b.y0, outer.y0), std::min(b.x1, outer.x1),
         std::min(b.y1, outer.y1)};
    // An empty clip is still pushed, so that its popClip removes this entry and not the outer one.
    if (b.empty()) b = {0, 0, 0, 0};
    clips_.push_back(b);
    applyTarget();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyTarget();
}

SDL_Texture* SdlRenderer::takeTarget() {
    // A new texture's contents are undefined, so its box starts as the whole frame and all of it
    // is cleared below.
    Target spare{nullptr, {0, 0, width_, height_}};
    if (!pool_.empty()) {
        spare = pool_.back();
        pool_.pop_back();
    } else {
        spare.texture = SDL_CreateTexture(r_, kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!spare.texture) return nullptr;
        SDL_SetTextureBlendMode(spare.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(r_, spare.texture);
    // The clip is lifted so that the clear reaches the whole box.
    SDL_RenderSetClipRect(r_, nullptr);
    const Box& d = spare.drawn;
    const Box b{std::max(d.x0, 0), std::max(d.y0, 0), std::min(d.x1, width_),
                std::min(d.y1, height_)};
    if (!b.empty()) {
        // With blending on, a fill of alpha 0 would change nothing; it has to overwrite.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_RenderFillRect(r_, &rect);
    }
    return spare.texture;
}

void SdlRenderer::giveBack(SDL_Texture* texture, const Box& drawn) {
    if (texture) pool_.push_back({texture, drawn});
}

void SdlRenderer::beginLayer() {
    // An entry is pushed even when t is null, so each endLayer finds its own beginLayer. Clips
    // stay in force inside the layer.
    SDL_Texture* t = takeTarget();
    // Without a texture the layer draws straight through, unmasked, rather than not at all.
    targets_.push_back({t, {}});
    applyTarget();
}

// Leaves `texture` as the render target, so the caller must run applyTarget before drawing on.
// Rows are packed with no gap, and the box must lie inside the target.
bool SdlRenderer::readBox(SDL_Texture* texture, const Box& box, std::vector<uint32_t>& out) {
    SDL_SetRenderTarget(r_, texture);
    const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    out.resize(static_cast<size_t>(rect.w) * rect.h);
    return SDL_RenderReadPixels(r_, &rect, kFormat, out.data(), rect.w * 4) == 0;
}

void SdlRenderer::endLayer(const std::function<void(Renderer&)>& drawStencil, float threshold,
                           bool inverted) {
    if (targets_.empty()) return;
    Target layer = targets_.back();
    targets_.pop_back();
    // The content has already gone to the target outside, so there is nothing to mask and the
    // stencil is not drawn.
    if (!layer.texture) {
        applyTarget();
        return;
    }

    // The stencil goes into a mask target of its own, drawn without clips so its alpha is whole.
    SDL_Texture* maskTexture = takeTarget();
    Box stencilDrawn;
    if (maskTexture) {
        auto clips = std::move(clips_);
        clips_.clear();
        // Listed as an open target so that noteDrawn measures the stencil, and layers opened
        // within it return to it. drawStencil must close what it opens, as the back entry is read
        // next.
        targets_.push_back({maskTexture, {}});
        applyTarget();
        if (drawStencil) drawStencil(*this);
        stencilDrawn = targets_.back().drawn;
        targets_.pop_back();
        clips_ = std::move(clips);
    }

    Box box = layer.drawn;
    // Outside the stencil the mask alpha is 0, which never passes, so a normal layer needs only
    // the overlap. An inverted one shows exactly there and keeps its whole box.
    if (!inverted) {
        box = {std::max(box.x0, stencilDrawn.x0), std::max(box.y0, stencilDrawn.y0),
               std::min(box.x1, stencilDrawn.x1), std::min(box.y1, stencilDrawn.y1)};
    }
    const Box clip = clipBox();
    box = {std::max({box.x0, clip.x0, 0}), std::max({box.y0, clip.y0, 0}),
           std::min({box.x1, clip.x1, width_}), std::min({box.y1, clip.y1, height_})};

    // content_ and mask_ are shared by all layers; any nested in the stencil have finished with
    // them by now.
    if (!box.empty() && maskTexture && uploadTexture() && readBox(layer.texture, box, content_) &&
        readBox(maskTexture, box, mask_)) {
        // A threshold of 0.5 gives 127, so mask alpha 128 passes and 127 does not. At 0 any
        // visible stencil pixel passes; at 1 none does.
        const uint32_t limit = static_cast<uint32_t>(std::clamp(threshold, 0.0f, 1.0f) * 255);
        for (size_t i = 0; i < content_.size(); ++i) {
            uint32_t p = content_[i];
            const uint32_t a = p >> 24;
            const bool pass = (mask_[i] >> 24) > limit;
            // Dropping alpha 0 here also keeps the division below from dividing by zero.
            if (a == 0 || pass == inverted) {
                content_[i] = 0;
                continue;
            }
            if (a < 255) {
                // Blending onto the cleared layer multiplied colour by alpha; undo it so the
                // layer blends onto the frame once, not twice.
                auto un = [a](uint32_t c) {
                    // Red 200 drawn at alpha 128 is stored as 100, and this gives (25500 + 64) /
                    // 128 = 199, within one step of the original.
                    return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
                };
                p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) |
                    un(p & 0xff);
            }
            content_[i] = p;
        }
        const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        // Only this rectangle is refreshed; the rest of upload_ holds older layers, so the copy
        // below must use the same one.
        SDL_UpdateTexture(upload_, &rect, content_.data(), rect.w * 4);
        applyTarget();
        SDL_RenderCopy(r_, upload_, &rect, &rect);
        const SDL_FRect f{static_cast<float>(rect.x), static_cast<float>(rect.y),
                          static_cast<float>(rect.w), static_cast<float>(rect.h)};
        // The result counts as drawing in the enclosing layer, which would otherwise leave it out
        // of its own box.
        noteDrawn(f);
    } else {
        applyTarget();
    }
    // The full drawn boxes are handed back, not the smaller `box`, since everything drawn must be
    // cleared before reuse.
    giveBack(maskTexture, stencilDrawn);
    giveBack(layer.texture, layer.drawn);
}

}  // namespace qm
