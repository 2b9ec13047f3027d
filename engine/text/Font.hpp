// A TrueType face at one size: line metrics, advances and cached glyph images.
#pragma once

#include <memory>

#include "engine/platform/Texture.hpp"

namespace qm {

class Font {
public:
    // Where a glyph's image sits relative to the pen: `left` to the right of the pen position,
    // `top` below the line's top edge (y down, pixels = design units).
    struct Glyph {
        // Null for glyphs that draw nothing (spaces). Shared: a label keeps the images it
        // shows even after the font's cache has let them go.
        std::shared_ptr<const Texture> texture;
        float left = 0;
        float top = 0;
        float advance = 0;
    };

    virtual ~Font() = default;
    // Distance between baselines the face asks for.
    virtual float lineSkip() const = 0;
    virtual float ascent() const = 0;
    // Height of the face's line box (ascent + descent).
    virtual float height() const = 0;
    virtual float advance(char32_t codepoint) = 0;
    // Rendered once per code point and kept while in use or among the most recently asked
    // for (the cache of each font is bounded). Game thread only.
    virtual Glyph glyph(char32_t codepoint) = 0;
};

}  // namespace qm
