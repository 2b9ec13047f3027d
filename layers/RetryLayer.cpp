// Retry screen after a wrong answer: again, back to the list, or see the answer.
#include "layers/RetryLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "util/GroupImage.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;
}  // namespace

std::shared_ptr<RetryLayer> RetryLayer::create(int group) {
    auto layer = std::make_shared<RetryLayer>();
    return layer->init(group) ? layer : nullptr;
}

RetryLayer::RetryLayer() = default;

bool RetryLayer::init(int group) {
    if (!qm::Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    const qm::Size size = getContentSize();

    auto background = qm::Sprite::create(GroupImage::path("%d/result/retry/bg.png", group));
    auto again = qm::ImageButton::create(GroupImage::path("%d/result/retry/btn_again.png", group));
    auto list = qm::ImageButton::create(GroupImage::path("%d/result/retry/btn_list.png", group));
    auto answer =
        qm::ImageButton::create(GroupImage::path("%d/result/retry/btn_answer.png", group));
    if (!background || !again || !list || !answer) return false;
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);

    const qm::Size bg = background->getContentSize();
    const qm::Size againSize = again->getContentSize();
    const qm::Size listSize = list->getContentSize();
    const qm::Size answerSize = answer->getContentSize();
    again->setPosition(bg.width * 0.5f, bg.height - againSize.height * 0.5f - 370);
    // List and answer stand side by side, 20 apart, under the again button.
    const float rowY = again->getPositionY() - againSize.height * 0.5f - listSize.height * 0.5f - 5;
    list->setPosition(bg.width * 0.5f - listSize.width * 0.5f - 10, rowY);
    answer->setPosition(bg.width * 0.5f + answerSize.width * 0.5f + 10, rowY);
    answer->setScale(1.0f);

    again->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        auto self = getSharedPtr();
        if (againCallback) againCallback();
        removeFromParent();
    });
    list->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        auto self = getSharedPtr();
        if (listCallback) listCallback();
    });
    answer->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        // The video answer may take us off the screen later, never from inside this call;
        // hold on anyway so the callback can't outlive its layer.
        auto self = getSharedPtr();
        if (answerCallback) answerCallback();
    });
    background->addChild(again);
    background->addChild(list);
    background->addChild(answer);

    // Nothing under the retry screen may react while it is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}
