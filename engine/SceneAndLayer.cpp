// Scenes and layers start as large as the visible area, positioned by their corner.
#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/Layer.hpp"
#include "engine/Scene.hpp"

namespace qm {

namespace {
void fillVisibleArea(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(Engine::exists() ? Engine::get().director().getVisibleSize()
                                         : Size(640, 1136));
}
}  // namespace

std::shared_ptr<Scene> Scene::create() {
    auto scene = std::make_shared<Scene>();
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    fillVisibleArea(*this);
    return true;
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
