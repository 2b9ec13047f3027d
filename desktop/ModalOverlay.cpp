// Modal overlays: one swallowing listener that accepts every touch.
#include "desktop/ModalOverlay.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"

// Fits the colour layer to the visible area, then registers a listener that claims touches without
// looking at where they are. A layer that cannot be initialised gives false before any listener is
// registered.
bool ModalOverlay::initModal(qm::Color4B color) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(color, visible.width, visible.height)) return false;
    blocker_ = qm::TouchListener::create();
    blocker_->setSwallowTouches(true);
    blocker_->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker_, this);
    return true;
}
