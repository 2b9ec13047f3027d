// Sprites: image through the graphics cache, drawn as one textured rectangle.
#include "engine/nodes/Sprite.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/platform/Renderer.hpp"

namespace qm {

namespace {
// Without graphics (logic-only engines) a sprite still needs its image size, for layout and
// hit tests: it is read from the PNG header.
Size pngSize(const std::string& path) {
    // An empty size stands for any failure here: no engine, an unreadable file or one that is not
    // a PNG. setTexture() tests for it.
    if (!Engine::exists()) return {};
    const auto bytes = Engine::get().files().read(path);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header must reach through byte 23: 8 bytes of signature, 8 of chunk length and type,
    // then width at 16 and height at 20.
    if (!bytes || bytes->size() < 24 ||
        bytes->compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0)
        return {};
    // PNG stores its numbers with the highest byte first: 00 00 01 40 reads as 320.
    auto be32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes->data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}
}  // namespace

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
    auto sprite = create();
    if (sprite) sprite->setTexture(path);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create() {
    auto sprite = std::make_shared<Sprite>();
    return sprite->init() ? sprite : nullptr;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Sprite::setTexture(const std::string& path) {
    path_ = path;
    Graphics* graphics = Engine::exists() ? Engine::get().graphics() : nullptr;
    if (graphics) {
        texture_ = graphics->texture(path);
        setContentSize(
            Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height())));
        return;
    }
    // Drops the previous image, so draw() does nothing instead of showing a picture that no longer
    // matches path_.
    texture_.reset();
    Size size = pngSize(path);
    if (size.width <= 0 || size.height <= 0) {
        Log::warning("image not found: " + path);
        size = Size(64, 64);
    }
    setContentSize(size);
}

void Sprite::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!texture_) return;
    const Color3B c = getColor();
    // Adding 0.5 rounds to the nearest step: an opacity of 0.5 gives 128. The opacity must lie
    // within 0…1 to fit the cast.
    const auto alpha = static_cast<uint8_t>(opacity * 255 + 0.5f);
    const Size& size = getContentSize();
    // The whole texture is stretched over the content size, so setting another content size after
    // the image scales the picture.
    renderer.drawTexture(
        *texture_,
        Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())),
        world, Rect(0, 0, size.width, size.height), Color4B{c.r, c.g, c.b, alpha});
}

}  // namespace qm
