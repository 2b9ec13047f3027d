// What nodes draw through. The SDL backend draws pixels; a counting backend only counts.
#pragma once

#include <string>

#include "engine/Color.hpp"
#include "engine/Rect.hpp"
#include "engine/Transform.hpp"

namespace qm {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Fills `rect` (in the space `transform` maps to design space) with a colour.
    virtual void fillRect(const Transform& transform, const Rect& rect, Color4B color) = 0;
    // Draws the `source` pixels of `texture` onto `dest` (both in their own spaces; `dest` is
    // mapped to design space by `transform`), tinted and with `color.a` as opacity.
    virtual void drawTexture(const Texture& texture, const Rect& source, const Transform& transform,
                             const Rect& dest, Color4B color) = 0;
    // Limits drawing to `designRect` (design space) until the matching popClip. Clips nest:
    // what is drawn inside two of them shows only where both rectangles overlap. A backend
    // that cannot clip may ignore both calls.
    virtual void pushClip(const Rect& /*designRect*/) {}
    virtual void popClip() {}
};

}  // namespace qm
