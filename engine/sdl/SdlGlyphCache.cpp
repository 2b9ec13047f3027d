// Least recently asked-for glyph images go first.
#include "engine/sdl/SdlGlyphCache.hpp"

namespace qm {

// Keeps a map and a recency list in step: a hit moves its code point to the list's back, and
// adding evicts from the front while over budget.
bool SdlGlyphCache::find(char32_t c, std::shared_ptr<const SdlGlyphTexture>& image) {
    auto it = images_.find(c);
    if (it == images_.end()) return false;
    recent_.splice(recent_.end(), recent_, it->second.recent);
    image = it->second.image;
    return true;
}

// Call only after find misses: a repeated code point would leave a second list node and count its
// bytes twice.
void SdlGlyphCache::add(char32_t c, std::shared_ptr<const SdlGlyphTexture> image) {
    Entry entry;
    if (image) entry.bytes = size_t(image->width()) * size_t(image->height()) * 4;
    entry.image = std::move(image);
    bytes_ += entry.bytes;
    entry.recent = recent_.insert(recent_.end(), c);
    images_[c] = std::move(entry);
    while (bytes_ > budget_ && recent_.size() > 1) {
        auto it = images_.find(recent_.front());
        recent_.pop_front();
        bytes_ -= it->second.bytes;
        images_.erase(it);
    }
}

}  // namespace qm
