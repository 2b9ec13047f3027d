// What nodes draw through. The SDL backend draws pixels; a counting backend only counts.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Transform.hpp"

namespace qm {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Fills `rect` (in the space `transform` maps to design space) with a colour.
    virtual void fillRect(const Transform& transform, const Rect& rect, Color4B color) = 0;
    // Draws the `source` pixels of `texture` onto `dest` (both in their own spaces; `dest` is
    // mapped to design space by `transform`), tinted and with `color.a` as opacity. `source` is
    // in texture pixels with the origin at the image's top-left.
    virtual void drawTexture(const Texture& texture, const Rect& source, const Transform& transform,
                             const Rect& dest, Color4B color) = 0;

    // Limits drawing to a rectangle in design space until the matching popClip. Nested clips
    // intersect.
    virtual void pushClip(const Rect& designRect) { (void)designRect; }
    virtual void popClip() {}

    // Masked layers: what is drawn between beginLayer and endLayer is collected offscreen, then
    // kept only where the stencil (drawn by `drawStencil` into a mask of its own) has an alpha
    // above `threshold` (0…1), or at most `threshold` when `inverted`. Layers nest.
    virtual void beginLayer() {}
    virtual void endLayer(const std::function<void(Renderer&)>& drawStencil, float threshold,
                          bool inverted) {
        (void)drawStencil;
        (void)threshold;
        (void)inverted;
    }
};

}  // namespace qm
