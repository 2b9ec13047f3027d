// Shared body of the one-button result screens: the verdict sound, the picture and its button.
#include "layers/ResultLayer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "host/NativeManager.hpp"
#include "util/GroupImage.hpp"

bool ResultLayer::initResult(int group, const Look& look) {
    if (!qm::Layer::init()) return false;
    // The owner places us by our centre.
    setIgnoreAnchorPointForPosition(false);
    const qm::Size size = getContentSize();

    // The sound belongs to the moment of the verdict, so it plays as the layer is made.
    SoundManager::getInstance()->playSe(look.sound);

    auto background = qm::Sprite::create(GroupImage::path(look.background, group));
    if (!background) return false;
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);

    auto button = qm::ImageButton::create(GroupImage::path(look.button, group));
    if (!button) return false;
    const qm::Size bg = background->getContentSize();
    button->setPosition(bg.width * 0.5f,
                        bg.height * 0.5f + button->getContentSize().height * 0.5f + look.buttonGap);
    button->setScale(1.0f);
    button->addTouchEventListener([this](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
        if (event != qm::ImageButton::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        // The owner usually takes us off the screen from the callback: stay alive until it
        // returns.
        auto self = getSharedPtr();
        NativeManager::hideRectangle(NativeManager::Result);
        if (nextCallback) nextCallback();
    });
    background->addChild(button);

    // Nothing under the result screen may react while it is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}
