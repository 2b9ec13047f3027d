// The pieces the play scene's modal popups share.
#include "play/PopupParts.hpp"

#include "content/SoundManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "util/GroupImage.hpp"

bool PopupParts::initDimmed(qm::LayerColor& popup) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    // An alpha of 200 out of 255 darkens the scene while leaving it visible behind the popup.
    if (!popup.initWithColor(qm::Color4B{0, 0, 0, 200}, visible.width, visible.height))
        return false;
    popup.setIgnoreAnchorPointForPosition(false);
    return true;
}

void PopupParts::addCloseButton(qm::Node& popup, qm::Node& panel, const qm::Node& above, int group,
                                float gap, const std::function<void()>& callback) {
    using Event = qm::ImageButton::TouchEvent;
    auto close = qm::ImageButton::create(GroupImage::path("%d/popup/btn_close.png", group));
    // `above` has to be placed in the panel's coordinates already, since its position is used as
    // is. With `above` at y 500 and 100 high, a button 60 high and a gap of 20, the button's
    // centre lands at 500 - 50 - 30 - 20 = 400.
    close->setPosition(panel.getContentSize().width / 2,
                       above.getPositionY() - above.getContentSize().height / 2 -
                           close->getContentSize().height / 2 - gap);
    // The callback is a member of the popup, so it lives exactly as long as the button.
    close->addTouchEventListener([owner = &popup, &callback](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        // Holds the popup until the handler returns: the callback or the removal below may drop
        // the last other reference, and `callback` lives inside the popup.
        auto self = owner->getSharedPtr();
        if (callback) callback();
        owner->removeFromParent();
    });
    panel.addChild(close);
}

void PopupParts::blockTouchesBelow(qm::Node& popup) {
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the listeners underneath.
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, &popup);
}
