// A node that draws one image, tinted by its colour and faded by its opacity.
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/Node.hpp"
#include "engine/platform/Texture.hpp"

namespace qm {

class Sprite : public Node {
public:
    // The content size is the image size in pixels (= design units); anchor (0.5, 0.5). A
    // missing image still makes a sprite: it draws a placeholder and the file is logged.
    static std::shared_ptr<Sprite> create(const std::string& path);
    // A sprite without an image yet (draws nothing until setTexture).
    static std::shared_ptr<Sprite> create();

    bool init() override;
    // Swaps the image; the content size follows the new image.
    void setTexture(const std::string& path);
    // Null without graphics (logic-only engines).
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    const char* typeName() const override { return "Sprite"; }
    // The path as the game gave it.
    std::string imagePath() const override { return path_; }

private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace qm
