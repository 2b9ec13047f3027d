// Draws in design space (y up) into design-sized SDL target textures (y down), with rectangle
// clips and alpha-masked layers done on the CPU (the software renderer has no stencil).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Renderer.hpp"
#include "engine/sdl/SdlContext.hpp"

namespace qm {

class SdlGlyphTexture;
class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // No frame until setSize gives one.
    explicit SdlRenderer(SdlContextPtr context);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The frame is the design area drawn at `scale` pixels per design unit (1 for headless
    // frames and screenshots, the window's own for what it shows). Makes the frame (and
    // forgets the spare targets) when its pixel size differs; false when none can be made.
    bool setSize(int designWidth, int designHeight, float scale = 1);
    // Pixels per design unit.
    float scale() const { return scale_; }
    bool ok() const { return frame_ != nullptr; }
    // The frame's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The design-sized frame everything is drawn into.
    SDL_Texture* frame() const { return frame_; }

    // Makes the frame the target, clears it black and forgets clips and layers left open.
    void beginFrame();
    // Pixels of the current target as RGBA bytes, rows from the top.
    bool readFrame(std::vector<uint8_t>& rgba);

    void fillRect(const Transform& transform, const Rect& rect, Color4B color) override;
    void drawTexture(const Texture& texture, const Rect& source, const Transform& transform,
                     const Rect& dest, Color4B color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const std::function<void(Renderer&)>& drawStencil, float threshold,
                  bool inverted) override;

private:
    struct Box {  // pixel bounds, y down; empty when x0 >= x1 or y0 >= y1
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    struct Target {
        SDL_Texture* texture;
        Box drawn;  // what was drawn into it, for reading back no more than that
    };
    // Draws a glyph rendered at the frame's scale in place of `glyph`; false when there is none.
    bool drawSharp(const SdlGlyphTexture& glyph, const Rect& source, const Transform& transform,
                   const Rect& dest, Color4B color);
    // `onPixelGrid` rounds where the image starts to a whole pixel.
    void copy(const SdlTexture& texture, const Rect& source, const Transform& transform,
              const Rect& dest, Color4B color, bool onPixelGrid);
    SDL_FRect toPixels(const Transform& transform, const Rect& rect) const;
    void noteDrawn(const SDL_FRect& r);
    Box clipBox() const;
    void applyTarget();
    // A design-sized target, fully transparent, made current; null when none can be made.
    SDL_Texture* takeTarget();
    // `drawn` is what must be cleared before the target is used again.
    void giveBack(SDL_Texture* texture, const Box& drawn);
    bool readBox(SDL_Texture* texture, const Box& box, std::vector<uint32_t>& out);
    // The streaming texture masked layers go through; null when it cannot be made.
    SDL_Texture* uploadTexture();

    SdlContextPtr context_;
    SDL_Renderer* r_;
    float scale_ = 1;
    int width_ = 0;
    int height_ = 0;
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* upload_ = nullptr;  // streaming texture for masked layers
    // Spare targets with what was drawn into them; only that part is cleared on reuse, as a
    // full clear per clipping node would cost more than the clipping itself.
    std::vector<Target> pool_;
    std::vector<Target> targets_;  // open layers and stencils, innermost last
    std::vector<Box> clips_;
    std::vector<uint32_t> content_, mask_;
};

}  // namespace qm
