// The settings popup of the play scene: share, the sound switch and close.
#include "play/ConfigLayer.hpp"

#include "content/GameManager.hpp"
#include "content/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "play/PopupParts.hpp"
#include "util/GroupImage.hpp"
#include "util/Utility.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;
}  // namespace

std::shared_ptr<ConfigLayer> ConfigLayer::create(int group) {
    auto layer = std::make_shared<ConfigLayer>();
    return layer->init(group) ? layer : nullptr;
}

std::string ConfigLayer::soundImage(bool soundOn) const {
    // The patterns name the pictures without their extension.
    const std::string pattern = soundOn ? "%d/popup/btn_music_on" : "%d/popup/btn_music_off";
    return Utility::format("%s.png", GroupImage::path(pattern, group));
}

bool ConfigLayer::init(int groupNumber) {
    if (!PopupParts::initDimmed(*this)) return false;
    group = groupNumber;
    const qm::Size size = getContentSize();

    // Against the top edge, so the rectangle ad below has room.
    panel_ = qm::Sprite::create(GroupImage::path("%d/popup/bg_popup_conf.png", group));
    const qm::Size box = panel_->getContentSize();
    panel_->setPosition(size.width / 2, size.height - box.height / 2 - 5);
    addChild(panel_);

    auto share = qm::ImageButton::create(GroupImage::path("%d/popup/btn_share.png", group));
    rowY_ = box.height / 2 + 20;
    share->setPosition(box.width / 2 - share->getContentSize().width / 2 - 20, rowY_);
    share->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        if (shareCallback) {
            shareCallback();
        } else {
            qm::Log::error("settings popup: the share button has nothing to do");
        }
    });
    panel_->addChild(share);

    placeSoundButton();

    PopupParts::addCloseButton(*this, *panel_, *soundButton_, group, 20, closeCallback);
    PopupParts::blockTouchesBelow(*this);
    return true;
}

void ConfigLayer::placeSoundButton() {
    // A button can't change its image, so the switch gets a fresh one in the same place. The
    // old one may be the one being pressed: the touch dispatch keeps it alive until it returns.
    if (soundButton_) soundButton_->removeFromParent();
    soundButton_ = qm::ImageButton::create(soundImage(GameManager::isSoundEnable()));
    const float width = soundButton_->getContentSize().width;
    soundButton_->setPosition(panel_->getContentSize().width / 2 + width / 2 + 20, rowY_);
    soundButton_->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event == Event::Ended) toggleSound();
    });
    panel_->addChild(soundButton_);
}

void ConfigLayer::toggleSound() {
    // Played before the switch: it sounds only when sound was on.
    SoundManager::getInstance()->playSe(SoundManager::Tap);
    GameManager::setSoundEnable(!GameManager::isSoundEnable());
    if (GameManager::isSoundEnable()) {
        SoundManager::getInstance()->playBgm();
    } else {
        SoundManager::getInstance()->stopBgm();
    }
    placeSoundButton();
}
