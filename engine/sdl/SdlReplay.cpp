// The hand-written loop the engine is measured against: a flat list of SDL calls with the
// rectangles worked out beforehand, scroll views' clip rectangles set as they come, and the
// clipping nodes done the plain way (two targets, read back, mask, upload; one level deep,
// which is all the measured frames have). It does no more work than the picture needs: a
// target is cleared only where it was last drawn, and only the part of a layer inside its
// stencil, its own drawing and the clip is read back.
#include "engine/sdl/SdlReplay.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/sdl/SdlGraphics.hpp"
#include "engine/sdl/SdlTexture.hpp"

namespace qm {

namespace {

struct Op {
    enum Kind { Fill, Copy, Begin, End, Clip } kind = Fill;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color color{};
    int flip = SDL_FLIP_NONE;
    std::vector<Op> stencil;  // End only
    Uint8 limit = 0;
    bool inverted = false;
    bool clipped = false;  // Clip: false lifts the clip
    SDL_Rect area{};       // Begin and End: what the layer's own drawing covers, in pixels
};

// The whole pixels a rectangle touches.
SDL_Rect covering(const SDL_FRect& f) {
    const int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
    return {x0, y0, int(std::ceil(f.x + f.w)) - x0, int(std::ceil(f.y + f.h)) - y0};
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

class Recorder : public Renderer {
public:
    explicit Recorder(float height) : height_(height) {}
    SDL_FRect px(const Transform& t, const Rect& r) const {
        const Rect d = t.apply(r);
        return {d.minX(), height_ - d.maxY(), d.size.width, d.size.height};
    }
    void fillRect(const Transform& t, const Rect& r, Color4B c) override {
        if (c.a == 0) return;
        Op op;
        op.kind = Op::Fill;
        op.dst = px(t, r);
        op.color = {c.r, c.g, c.b, c.a};
        out->push_back(op);
    }
    void drawTexture(const Texture& tex, const Rect& s, const Transform& t, const Rect& d,
                     Color4B c) override {
        if (c.a == 0) return;
        Op op;
        op.kind = Op::Copy;
        op.texture = static_cast<const SdlTexture&>(tex).sdl();
        op.src = {int(s.origin.x), int(s.origin.y), int(s.size.width), int(s.size.height)};
        op.dst = px(t, d);
        op.color = {c.r, c.g, c.b, c.a};
        op.flip = (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d < 0 ? SDL_FLIP_VERTICAL : 0);
        out->push_back(op);
    }
    // Clips nest as an intersection; each push or pop records the clip that holds after it.
    void pushClip(const Rect& designRect) override {
        SDL_FRect f = px(Transform::identity(), designRect);
        SDL_Rect r{int(std::lround(f.x)), int(std::lround(f.y)), 0, 0};
        r.w = int(std::lround(f.x + f.w)) - r.x;
        r.h = int(std::lround(f.y + f.h)) - r.y;
        if (!clips_.empty()) {
            SDL_Rect both{};
            if (!SDL_IntersectRect(&r, &clips_.back(), &both)) both = {0, 0, 0, 0};
            r = both;
        }
        clips_.push_back(r);
        noteClip();
    }
    void popClip() override {
        if (clips_.empty()) return;
        clips_.pop_back();
        noteClip();
    }
    void beginLayer() override {
        Op op;
        op.kind = Op::Begin;
        begun_.push_back(out->size());
        out->push_back(std::move(op));
    }
    void endLayer(const std::function<void(Renderer&)>& drawStencil, float threshold,
                  bool inverted) override {
        Op op;
        op.kind = Op::End;
        std::vector<Op>* saved = out;
        out = &op.stencil;
        if (drawStencil) drawStencil(*this);
        out = saved;
        op.limit = static_cast<Uint8>(std::clamp(threshold, 0.0f, 1.0f) * 255);
        op.inverted = inverted;
        if (!begun_.empty()) {
            const size_t begin = begun_.back();
            begun_.pop_back();
            SDL_Rect area{0, 0, 0, 0};
            for (size_t i = begin + 1; i < out->size(); ++i)
                if ((*out)[i].kind == Op::Fill || (*out)[i].kind == Op::Copy)
                    area = unite(area, covering((*out)[i].dst));
            (*out)[begin].area = area;
            op.area = area;
        }
        out->push_back(std::move(op));
    }
    std::vector<Op>* out = nullptr;

private:
    void noteClip() {
        Op op;
        op.kind = Op::Clip;
        op.clipped = !clips_.empty();
        if (op.clipped) op.src = clips_.back();
        out->push_back(op);
    }
    float height_;
    std::vector<SDL_Rect> clips_;
    std::vector<size_t> begun_;  // the open layers' Begin ops
};

class Replay : public SdlReplay {
public:
    explicit Replay(SdlGraphics& g) : g_(g), r_(g.sdl()) {
        const int w = g.sdlRenderer().width(), h = g.sdlRenderer().height();
        layer_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        mask_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        upload_ =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    }
    ~Replay() override {
        SDL_DestroyTexture(layer_);
        SDL_DestroyTexture(mask_);
        SDL_DestroyTexture(upload_);
    }

    void record() override {
        ops_.clear();
        Recorder rec(static_cast<float>(g_.sdlRenderer().height()));
        rec.out = &ops_;
        Engine::get().director().render(rec);
    }

    long recordedDraws() const override {
        long n = 0;
        for (const Op& op : ops_)
            n += (op.kind == Op::Clip ? 0 : 1) + static_cast<long>(op.stencil.size());
        return n;
    }

    void replay() override {
        SDL_SetRenderTarget(r_, g_.sdlRenderer().frame());
        SDL_RenderSetClipRect(r_, nullptr);
        clip_ = nullptr;
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        for (const Op& op : ops_) {
            switch (op.kind) {
                case Op::Clip:
                    clip_ = op.clipped ? &op.src : nullptr;
                    SDL_RenderSetClipRect(r_, clip_);
                    break;
                case Op::Begin:
                    SDL_SetRenderTarget(r_, layer_);
                    clearWhereDrawn(layerDrawn_, op.area);
                    SDL_RenderSetClipRect(r_, clip_);
                    break;
                case Op::End:
                    mask(op);
                    break;
                default:
                    draw(op);
                    break;
            }
        }
        SDL_RenderFlush(r_);
    }

private:
    void draw(const Op& op) {
        if (op.kind == Op::Fill) {
            SDL_SetRenderDrawBlendMode(
                r_, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r_, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(r_, &op.dst);
            return;
        }
        SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.texture, op.color.a);
        SDL_RenderCopyExF(r_, op.texture, &op.src, &op.dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(op.flip));
    }

    void mask(const Op& op) {
        // The stencil is drawn whole; the clip applies when the result goes onto the frame.
        SDL_SetRenderTarget(r_, mask_);
        SDL_Rect stencil{0, 0, 0, 0};
        for (const Op& s : op.stencil) stencil = unite(stencil, covering(s.dst));
        clearWhereDrawn(maskDrawn_, stencil);
        for (const Op& s : op.stencil) draw(s);
        // Only where the stencil, the layer's own drawing and the clip meet can anything show.
        SDL_Rect box = meet(meet(stencil, op.area), screen());
        if (clip_) box = meet(box, *clip_);
        if (box.w > 0 && box.h > 0) {
            std::vector<Uint32> px(size_t(box.w) * box.h), m(px.size());
            SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_ARGB8888, m.data(), box.w * 4);
            SDL_SetRenderTarget(r_, layer_);
            SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_ARGB8888, px.data(), box.w * 4);
            for (size_t i = 0; i < px.size(); ++i)
                if (((m[i] >> 24) > op.limit) == op.inverted) px[i] = 0;
            SDL_UpdateTexture(upload_, &box, px.data(), box.w * 4);
        }
        SDL_SetRenderTarget(r_, g_.sdlRenderer().frame());
        SDL_RenderSetClipRect(r_, clip_);
        if (box.w > 0 && box.h > 0) SDL_RenderCopy(r_, upload_, &box, &box);
    }

    SDL_Rect screen() const { return {0, 0, g_.sdlRenderer().width(), g_.sdlRenderer().height()}; }
    // Clears what the target holds from its last use, and notes what it will hold now.
    void clearWhereDrawn(SDL_Rect& drawn, const SDL_Rect& next) {
        SDL_RenderSetClipRect(r_, nullptr);
        const SDL_Rect dirty = meet(drawn, screen());
        if (dirty.w > 0 && dirty.h > 0) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderFillRect(r_, &dirty);
        }
        drawn = next;
    }

    SdlGraphics& g_;
    SDL_Renderer* r_;
    SDL_Texture* layer_;
    SDL_Texture* mask_;
    SDL_Texture* upload_;
    std::vector<Op> ops_;
    const SDL_Rect* clip_ = nullptr;  // the clip in force while replaying
    // What the two targets hold from their last use; at first, anything.
    SDL_Rect layerDrawn_{0, 0, 1 << 16, 1 << 16};
    SDL_Rect maskDrawn_{0, 0, 1 << 16, 1 << 16};
};

}  // namespace

std::unique_ptr<SdlReplay> SdlReplay::create(Graphics& graphics) {
    auto* sdl = dynamic_cast<SdlGraphics*>(&graphics);
    // The replay's layers are the frame's size.
    if (!sdl || !sdl->sizeFrameToDesign()) return nullptr;
    return std::make_unique<Replay>(*sdl);
}

}  // namespace qm
