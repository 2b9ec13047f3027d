// A layer filled with one colour; the fill's alpha is the node's opacity.
#pragma once

#include <memory>

#include "engine/nodes/Layer.hpp"

namespace qm {

class LayerColor : public Layer {
public:
    // As large as the visible area.
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);

    bool initWithColor(Color4B color, float width, float height);
    using Node::setColor;
    // Colour and opacity at once.
    void setColor(Color4B color);

    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    const char* typeName() const override { return "LayerColor"; }
};

}  // namespace qm
