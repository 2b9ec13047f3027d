// Glyph images of one face by code point: the most recently asked-for ones up to a byte bound,
// so a long story does not keep every letter it has shown.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/sdl/SdlGlyphTexture.hpp"

namespace qm {

class SdlGlyphCache {
public:
    explicit SdlGlyphCache(size_t budget) : budget_(budget) {}

    // Whether `c` is kept; if so `image` is set (null for glyphs that draw nothing) and `c`
    // counts as just asked for.
    bool find(char32_t c, std::shared_ptr<const SdlGlyphTexture>& image);
    // Keeps a new image, letting the least recently asked-for ones go past the bound (the one
    // just added stays, however large).
    void add(char32_t c, std::shared_ptr<const SdlGlyphTexture> image);

    size_t bytes() const { return bytes_; }
    size_t count() const { return images_.size(); }

private:
    struct Entry {
        std::shared_ptr<const SdlGlyphTexture> image;
        size_t bytes = 0;
        std::list<char32_t>::iterator recent;
    };
    size_t budget_;
    std::unordered_map<char32_t, Entry> images_;
    std::list<char32_t> recent_;  // least recently asked for first
    size_t bytes_ = 0;
};

}  // namespace qm
