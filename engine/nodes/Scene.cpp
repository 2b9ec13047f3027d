// A scene starts as large as the visible area, positioned by its corner, as a layer does.
#include "engine/nodes/Scene.hpp"

#include "engine/nodes/Layer.hpp"

namespace qm {

std::shared_ptr<Scene> Scene::create() {
    auto scene = std::make_shared<Scene>();
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    Layer::fillVisibleArea(*this);
    return true;
}

}  // namespace qm
