// Result screen after a right answer: the clear picture and one button on to the answer sheet.
#include "layers/ClearLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/Engine.hpp"
#include "engine/EventDispatcher.hpp"
#include "engine/ImageButton.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchListener.hpp"
#include "host/NativeManager.hpp"
#include "layers/GroupImage.hpp"

namespace {
// Between the picture's centre and the button's lower edge.
constexpr float kButtonGap = 20;
}  // namespace

std::shared_ptr<ClearLayer> ClearLayer::create(int group) {
    auto layer = std::make_shared<ClearLayer>();
    return layer->init(group) ? layer : nullptr;
}

bool ClearLayer::init(int group) {
    if (!qm::Layer::init()) return false;
    // The owner places us by our centre.
    setIgnoreAnchorPointForPosition(false);
    const qm::Size size = getContentSize();

    // The sound belongs to the moment of the verdict, so it plays as the layer is made.
    SoundManager::getInstance()->playSe(SoundManager::CorrectAnswer);

    auto background = qm::Sprite::create(GroupImage::path("%d/result/clear/bg.png", group));
    if (!background) return false;
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);

    auto button = qm::ImageButton::create(GroupImage::path("%d/result/clear/btn_next.png", group));
    if (!button) return false;
    const qm::Size bg = background->getContentSize();
    button->setPosition(bg.width * 0.5f,
                        bg.height * 0.5f + button->getContentSize().height * 0.5f + kButtonGap);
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
