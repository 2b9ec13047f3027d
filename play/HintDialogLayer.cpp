// The small modal dialog that offers the hint of the section being played.
#include "play/HintDialogLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "play/PopupParts.hpp"
#include "util/GroupImage.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;
}  // namespace

// Builds a dimmed layer with one panel that holds the see-hint and close buttons, and blocks
// touches to what lies below. The see button runs its callback first and then takes the dialog out
// of the tree. Returns null when the dimmed base can't be set up.
std::shared_ptr<HintDialogLayer> HintDialogLayer::create(int group) {
    auto layer = std::make_shared<HintDialogLayer>();
    return layer->init(group) ? layer : nullptr;
}

bool HintDialogLayer::init(int group) {
    if (!PopupParts::initDimmed(*this)) return false;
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
        // The tree owns the dialog, and the callback may already detach it. This reference keeps
        // the layer, and with it the members used here, alive until the handler returns.
        auto self = getSharedPtr();
        if (seeCallback) {
            seeCallback();
        } else {
            qm::Log::error("hint dialog: the see button has nothing to do");
        }
        removeFromParent();
    });
    panel->addChild(see);

    PopupParts::addCloseButton(*this, *panel, *see, group, 30, closeCallback);
    PopupParts::blockTouchesBelow(*this);
    return true;
}
