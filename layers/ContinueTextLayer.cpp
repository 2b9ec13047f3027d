// The closing story of a section: pages with a typewriter, back and next, then the finish.
#include "layers/ContinueTextLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/CallFunc.hpp"
#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/EventDispatcher.hpp"
#include "engine/ImageButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sequence.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchListener.hpp"
#include "engine/Wait.hpp"
#include "layers/GroupImage.hpp"
#include "layers/TextPager.hpp"
#include "util/Utility.hpp"

namespace {
constexpr qm::Color4B kTextColor{60, 60, 60, 255};
constexpr double kLetterInterval = 0.1;

void onRelease(qm::ImageButton& button, std::function<void()> action) {
    button.addTouchEventListener(
        [action = std::move(action)](qm::ImageButton*, qm::ImageButton::TouchEvent e) {
            if (e != qm::ImageButton::TouchEvent::Ended) return;
            SoundManager::getInstance()->playSe(SoundManager::Tap);
            action();
        });
}

void setAllLetters(qm::Label& label, uint8_t opacity) {
    for (int i = 0; i < label.getStringLength(); ++i)
        if (qm::Node* letter = label.getLetter(i)) letter->setOpacity(opacity);
}
}  // namespace

std::shared_ptr<ContinueTextLayer> ContinueTextLayer::create(int stageId,
                                                             StageManager::SectionData section,
                                                             std::string imageName) {
    auto layer = std::make_shared<ContinueTextLayer>();
    return layer->init(stageId, std::move(section), std::move(imageName)) ? layer : nullptr;
}

bool ContinueTextLayer::init(int stageId, StageManager::SectionData section, std::string) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(qm::Color4B{0, 0, 0, 200}, visible.width, visible.height)) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(qm::Vec2(0.5f, 0.5f));

    const int group = StageManager::getInstance()->getStageData(stageId).group;
    script = section.endScript;

    const qm::Size size = getContentSize();
    background = qm::Sprite::create(GroupImage::path("%d/novel/bg.png", group));
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    const qm::Size bg = background->getContentSize();

    textLabel = Utility::createCustomLabel("", 40, bg.width - 80, kTextColor);
    textLabel->setLineHeight(40);
    textLabel->setAnchorPoint(qm::Vec2(0.5f, 1.0f));
    textLabel->setPosition(bg.width * 0.5f, size.height - 100);
    background->addChild(textLabel);

    nextButton = qm::ImageButton::create(GroupImage::path("%d/novel/btn_next.png", group));
    const qm::Size nextSize = nextButton->getContentSize();
    nextButton->setPosition(size.width - nextSize.width / 2 - 40, nextSize.height / 2 + 100 + 10);
    background->addChild(nextButton);
    nextButton->setEnabled(false);

    backButton = qm::ImageButton::create(GroupImage::path("%d/novel/btn_back.png", group));
    backButton->setPosition(backButton->getContentSize().width / 2 + 40,
                            nextButton->getPositionY());
    background->addChild(backButton);
    backButton->setVisible(false);
    backButton->setEnabled(false);

    onRelease(*nextButton, [this] { setText(); });
    onRelease(*backButton, [this] { backText(); });

    // A touch anywhere finishes the typewriter; nothing below the panel reacts.
    auto listener = qm::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const qm::Touch&) {
        skipAnimation();
        return true;
    };
    qm::Engine::get().events().addTouchListener(listener, this);

    setText();
    return true;
}

void ContinueTextLayer::setButtonsEnabled(bool enabled) {
    nextButton->setEnabled(enabled);
    backButton->setEnabled(enabled);
}

void ContinueTextLayer::setText() {
    if (pageIndex++ >= 0) {
        backButton->setVisible(true);
        backButton->setEnabled(true);
    }
    if (pageLabel && pageLabel->isVisible()) pageLabel->setVisible(false);
    if (!textLabel->isVisible()) {
        textLabel->setVisible(true);
        textLabel->setTextColor(kTextColor);
    }

    const int total = TextPager::length(script);
    if (charPosition >= total) {
        // The owner may let go of us in the callback; stay alive until we are off screen.
        auto self = getSharedPtr();
        if (finishCallback) finishCallback();
        SoundManager::getInstance()->stopAllSe();
        removeFromParent();
        return;
    }

    const std::string page = TextPager::buildPage(*textLabel, script, charPosition, total);
    if (pages.empty() || static_cast<int>(pages.size()) <= pageIndex) {
        pageEnds.push_back(charPosition);
        pages.push_back(page);
    }
    setAllLetters(*textLabel, 0);
    animationText();
}

void ContinueTextLayer::animationText() {
    setButtonsEnabled(false);
    const int n = textLabel->getStringLength();
    for (int i = 0; i < n; ++i) {
        qm::Node* letter = textLabel->getLetter(i);
        if (!letter) continue;
        letter->runAction(qm::Sequence::create(
            {qm::Wait::create(i * kLetterInterval), qm::CallFunc::create([this, letter, i, n] {
                 // Only the very last character brings the buttons back; a page that ends in
                 // a line feed (no letter) waits for a tap.
                 if (i >= n - 1) setButtonsEnabled(true);
                 letter->setOpacity(255);
             })}));
    }
}

void ContinueTextLayer::skipAnimation() {
    setButtonsEnabled(true);
    setAllLetters(*textLabel, 255);
}

void ContinueTextLayer::backText() {
    if (pageIndex <= 0) return;  // the back button is hidden on the first page
    --pageIndex;
    if (pageIndex == 0) backButton->setVisible(false);
    charPosition = pageEnds[pageIndex];

    if (needPageLabel) {
        pageLabel = Utility::createCustomLabel(pages[pageIndex], 36,
                                               background->getContentSize().width - 80, kTextColor);
        pageLabel->setPosition(textLabel->getPosition());
        pageLabel->setLineHeight(textLabel->getLineHeight());
        pageLabel->setAnchorPoint(textLabel->getAnchorPoint());
        background->addChild(pageLabel);
        needPageLabel = false;
    } else {
        pageLabel->setString(pages[pageIndex]);
    }
    textLabel->setVisible(false);
    pageLabel->setVisible(true);
    if (!nextButton->isVisible()) nextButton->setVisible(true);
}
