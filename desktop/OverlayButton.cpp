// Overlay buttons: claim touches that begin inside, act when released inside.
#include "desktop/OverlayButton.hpp"

#include "desktop/OverlayText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"

// Builds a coloured rectangle that handles its own touches. The listener claims a touch only when
// it begins inside, and the action runs only when that touch also ends inside, so sliding off
// cancels it. Both tests ask for the world box at that moment, so they follow a button that has
// been moved.
std::shared_ptr<OverlayButton> OverlayButton::create(const std::string& title, qm::Size size,
                                                     qm::Color4B color,
                                                     std::function<void()> onTap) {
    auto button = std::make_shared<OverlayButton>();
    if (!button->initButton(title, size, color, std::move(onTap))) return nullptr;
    return button;
}

bool OverlayButton::initButton(const std::string& title, qm::Size size, qm::Color4B color,
                               std::function<void()> onTap) {
    if (!initWithColor(color, size.width, size.height)) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    title_ = title;
    onTap_ = std::move(onTap);
    // The title wraps 8 points short of each edge, at 144 for a button 160 wide. A label that
    // cannot be made leaves a blank button that still works.
    if (auto label = OverlayText::create(title, 30, size.width - 16)) {
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
    }

    listener_ = qm::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const qm::Touch& touch) {
        return contains(touch.getLocation());
    };
    listener_->onTouchEnded = [this](const qm::Touch& touch) {
        if (!contains(touch.getLocation()) || !onTap_) return;
        // The tap usually closes the overlay holding this button.
        auto keep = getSharedPtr();
        // A copy is called, so the function being run does not depend on the member while it
        // closes things.
        auto tap = onTap_;
        tap();
    };
    qm::Engine::get().events().addTouchListener(listener_, this);
    return true;
}

bool OverlayButton::contains(qm::Vec2 location) const {
    return getWorldBoundingBox().containsPoint(location);
}
