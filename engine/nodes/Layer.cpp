// Layers start as large as the visible area, positioned by their corner.
#include "engine/nodes/Layer.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"

namespace qm {

void Layer::fillVisibleArea(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(Engine::exists() ? Engine::get().director().getVisibleSize() : Size());
}

std::shared_ptr<Layer> Layer::create() {
    auto layer = std::make_shared<Layer>();
    return layer->init() ? layer : nullptr;
}

bool Layer::init() {
    fillVisibleArea(*this);
    return true;
}

}  // namespace qm
