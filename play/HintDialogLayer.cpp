// The small modal dialog that offers the hint of the section being played.
#include "play/HintDialogLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/EventDispatcher.hpp"
#include "engine/ImageButton.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchListener.hpp"
#include "layers/GroupImage.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;
}  // namespace

std::shared_ptr<HintDialogLayer> HintDialogLayer::create(int group) {
    auto layer = std::make_shared<HintDialogLayer>();
    return layer->init(group) ? layer : nullptr;
}

bool HintDialogLayer::init(int group) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(qm::Color4B{0, 0, 0, 200}, visible.width, visible.height)) return false;
    setIgnoreAnchorPointForPosition(false);
    const qm::Size size = getContentSize();

    // The panel's lower edge sits just above the centre.
    auto panel = qm::Sprite::create(GroupImage::path("%d/popup/bg_popup_hint.png", group));
    const qm::Size box = panel->getContentSize();
    panel->setPosition(size.width / 2, size.height / 2 + box.height / 2 + 20);
    addChild(panel);

    auto see = qm::ImageButton::create(GroupImage::path("%d/popup/btn_hint_see.png", group));
    see->setPosition(box.width / 2, box.height / 2);
    see->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        auto self = getSharedPtr();
        if (seeCallback) {
            seeCallback();
        } else {
            qm::Log::error("hint dialog: the see button has nothing to do");
        }
        removeFromParent();
    });
    panel->addChild(see);

    auto close = qm::ImageButton::create(GroupImage::path("%d/popup/btn_close.png", group));
    const float seeY = see->getPositionY();
    close->setPosition(box.width / 2, seeY - see->getContentSize().height / 2 -
                                          close->getContentSize().height / 2 - 30);
    close->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        auto self = getSharedPtr();
        if (closeCallback) closeCallback();
        removeFromParent();
    });
    panel->addChild(close);

    // Nothing under the dialog may react while it is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}
