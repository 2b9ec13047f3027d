// Colour layers: one filled rectangle the size of the layer.
#include "engine/nodes/LayerColor.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Renderer.hpp"

namespace qm {

// Fills a layer's rectangle with one colour, kept in the node's own colour and opacity. Creation
// and setColor split the RGBA value into those two, and drawing joins them again using the opacity
// passed down by the tree walk.
std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    const Size visible = Engine::exists() ? Engine::get().director().getVisibleSize() : Size();
    return create(color, visible.width, visible.height);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = std::make_shared<LayerColor>();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init(), which sets the visible-area size.
    setContentSize(Size(width, height));
    setColor(color);
    return true;
}

void LayerColor::setColor(Color4B color) {
    Node::setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const Transform& world, float opacity) {
    const Color3B c = getColor();
    // Adding a half rounds to nearest, so 128 / 255 comes back as 128 even if the float product
    // falls just short.
    const auto alpha = static_cast<uint8_t>(opacity * 255 + 0.5f);
    const Size& size = getContentSize();
    renderer.fillRect(world, Rect(0, 0, size.width, size.height), Color4B{c.r, c.g, c.b, alpha});
}

}  // namespace qm
