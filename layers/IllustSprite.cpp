// The picture of a tap question in its zoomable viewport, or the choice buttons.
#include "layers/IllustSprite.hpp"

#include <algorithm>
#include <cmath>

#include "content/SoundManager.hpp"
#include "engine/actions/CallFunc.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "util/GroupImage.hpp"
#include "util/MiruneScrollView.hpp"
#include "util/Utility.hpp"

namespace {
constexpr float kViewWidth = 600;
constexpr float kViewHeight = 800;
constexpr float kMaxZoom = 2.0f;
// A finger that stays within this many whole points of where it went down is a tap.
constexpr int kTapSlop = 20;
constexpr int kMaxChoices = 4;
}  // namespace

std::shared_ptr<IllustSprite> IllustSprite::create(std::string imageName,
                                                   StageManager::SectionData section) {
    auto sprite = std::make_shared<IllustSprite>();
    return sprite->init(std::move(imageName), std::move(section)) ? sprite : nullptr;
}

bool IllustSprite::init(std::string imageName, StageManager::SectionData section) {
    if (!qm::Node::init()) return false;
    sectionData = std::move(section);
    stageData = StageManager::getInstance()->getStageData(sectionData.stageId);
    if (sectionData.trigger == 0) {
        buildTapMode(imageName);
    } else {
        buildChoiceMode();
    }
    return true;
}

void IllustSprite::buildTapMode(const std::string& imageName) {
    const std::string name = imageName.empty() ? sectionData.questionImage : imageName;
    illustImage = qm::Sprite::create(GroupImage::named("%d/illust/%s", stageData.group, name));
    const qm::Size imageSize = illustImage->getContentSize();
    // A picture without a size (nothing could be loaded) keeps scale 1 rather than dividing by 0.
    if (imageSize.width > 0) illustScale = kViewWidth / imageSize.width;
    const qm::Size scaled(imageSize.width * illustScale, imageSize.height * illustScale);

    scrollView = MiruneScrollView::create();
    scrollView->setViewSize(qm::Size(kViewWidth, kViewHeight));
    scrollView->setContentSize(scaled);
    scrollView->setDirection(qm::ZoomScrollView::Direction::Both);
    scrollView->setBounceable(false);
    scrollView->setMaxScale(kMaxZoom);
    const float minZoom = scaled.width > 0 ? kViewWidth / scaled.width : 1.0f;
    scrollView->setMinScale(minZoom);
    scrollView->setZoomScale(minZoom);
    // Taps must reach our own listener underneath while the view pans and zooms.
    scrollView->setSwallowsTouches(false);
    // The top edge of the picture at the top of the viewport.
    scrollView->setContentOffset(scrollView->minContainerOffset(), false);
    scrollView->setPosition(0, 0);
    qm::Node::addChild(scrollView);

    illustImage->setScale(illustScale);
    // Centred on the scaled picture, so the picture covers the content exactly whatever its
    // pixel size, and the answer area (scaled the same way) stays over what it marks.
    illustImage->setPosition(scaled.width / 2, scaled.height / 2);
    scrollView->addChild(illustImage);

    zoomScale = 1.0f;
    answerCenter = qm::Vec2(illustScale * sectionData.answerPosition.x,
                            illustScale * sectionData.answerPosition.y);
    setContentSize(qm::Size(kViewWidth, kViewHeight));

    auto listener = qm::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const qm::Touch& touch) {
        const qm::Vec2 p = convertToNodeSpace(touch.getLocation());
        if (isAnswered || !scrollView->getBoundingBox().containsPoint(p)) return false;
        zoomAtTouchStart = zoomScale;
        touchStartPoint = p;
        return true;
    };
    listener->onTouchEnded = [this](const qm::Touch& touch) {
        SoundManager::getInstance()->playSe(SoundManager::PlayTap);
        zoomScale = scrollView->getZoomScale();
        // A pinch changes the zoom by a whole step or more; less than that still counts as a tap.
        if (static_cast<int>(zoomAtTouchStart - zoomScale) != 0) return;
        touchEndPoint = convertToNodeSpace(touch.getLocation());
        const int dx = static_cast<int>(touchStartPoint.x - touchEndPoint.x);
        const int dy = static_cast<int>(touchStartPoint.y - touchEndPoint.y);
        if (dx > kTapSlop || dx < -kTapSlop || dy > kTapSlop || dy < -kTapSlop) return;
        isAnswered = true;
        showAnimationFlush();
    };
    qm::Engine::get().events().addTouchListener(listener, this);
}

void IllustSprite::buildChoiceMode() {
    const int group = stageData.group;
    const float halfWidth = getContentSize().width / 2;

    auto box = qm::Sprite::create(GroupImage::path("%d/play/text_box.png", group));
    const qm::Size boxSize = box->getContentSize();
    box->setPosition(halfWidth, 2 * boxSize.height - 160);
    box->setScale(1.0f, 0.9f);
    qm::Node::addChild(box);

    auto question = Utility::createCustomLabel(sectionData.question, 32, boxSize.width - 60,
                                               qm::Color4B{60, 60, 60, 255});
    question->setLineHeight(40);
    question->setHorizontalAlignment(qm::TextHAlign::Center);
    question->setPosition(boxSize.width / 2, boxSize.height / 2);
    box->addChild(question);

    // One button per choice the section has, at most four, in the places the first ones take.
    const int count = std::min<int>(kMaxChoices, static_cast<int>(sectionData.choices.size()));
    float previousY = box->getPositionY();
    float previousHeight = 0;
    for (int k = 1; k <= count; ++k) {
        auto button = qm::ImageButton::create(GroupImage::path("%d/play/choice.png", group));
        const qm::Size size = button->getContentSize();
        const float y = k == 1 ? previousY - boxSize.height / 2 - size.height / 2 - 5
                               : previousY - previousHeight - 5;
        button->setPosition(halfWidth, y);
        button->setScale(0.9f);
        previousY = y;
        previousHeight = size.height;

        auto label = Utility::createCustomLabel(sectionData.choices[k - 1].choiceName, 30,
                                                size.width - 60, qm::Color4B{250, 250, 250, 255});
        label->setLineHeight(30);
        label->setHorizontalAlignment(qm::TextHAlign::Center);
        label->setVerticalAlignment(qm::TextVAlign::Center);
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label);

        button->addTouchEventListener([this, k](qm::ImageButton*, qm::ImageButton::TouchEvent e) {
            if (e == qm::ImageButton::TouchEvent::Ended) choose(k);
        });
        qm::Node::addChild(button);
    }

    // The first touch beside the buttons sounds and is swallowed; later ones pass through.
    auto listener = qm::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const qm::Touch&) { return !isAnswered; };
    listener->onTouchEnded = [this](const qm::Touch&) {
        SoundManager::getInstance()->playSe(SoundManager::PlayTap);
        isAnswered = true;
    };
    qm::Engine::get().events().addTouchListener(listener, this);
}

void IllustSprite::choose(int number) {
    // The owner may drop its reference in the callback; stay alive until we are off screen.
    auto self = getSharedPtr();
    SoundManager::getInstance()->playSe(SoundManager::Tap);
    if (choiceCallback) choiceCallback(number);
    removeFromParent();
}

void IllustSprite::showAnimationFlush() {
    auto marker = qm::Sprite::create(GroupImage::path("%d/play/btn_ans.png", stageData.group));
    marker->setPosition(touchEndPoint);
    qm::Node::addChild(marker);
    verdictPending_ = true;
    marker->runAction(qm::Sequence::create({qm::Wait::create(0.5), qm::CallFunc::create([this] {
                                                verdictPending_ = false;
                                                if (tapCallback) tapCallback();
                                            })}));
}

bool IllustSprite::answerCheck() {
    const float s = illustScale;
    const float w = sectionData.answerSize.width;
    const float h = sectionData.answerSize.height;
    const float left = answerCenter.x - w * 0.5f * s;
    const float bottom = answerCenter.y - s * (h * 0.5f);
    const qm::Vec2 offset = scrollView ? scrollView->getContentOffset() : qm::Vec2();
    const float z = zoomScale;
    if (z <= 0) return false;  // no tap has been measured in a viewport
    const qm::Vec2 tap((touchEndPoint.x - offset.x) / z, (touchEndPoint.y - offset.y) / z);
    // Edges count as inside; there is no tolerance around the area.
    return tap.x >= left && tap.x <= left + w * s && tap.y >= bottom && tap.y <= bottom + h * s;
}
