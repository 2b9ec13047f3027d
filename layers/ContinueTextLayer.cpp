// The closing story of a section: pages with a typewriter, back and next, then the finish.
#include "layers/ContinueTextLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "layers/TextPager.hpp"
#include "util/Utility.hpp"

std::shared_ptr<ContinueTextLayer> ContinueTextLayer::create(int stageId,
                                                             StageManager::SectionData section,
                                                             std::string imageName) {
    auto layer = std::make_shared<ContinueTextLayer>();
    return layer->init(stageId, std::move(section), std::move(imageName)) ? layer : nullptr;
}

bool ContinueTextLayer::init(int stageId, StageManager::SectionData section, std::string) {
    const int group = StageManager::getInstance()->getStageData(stageId).group;
    script = section.endScript;
    if (!initPanel(group)) return false;

    const qm::Size size = getContentSize();
    const qm::Size bg = background->getContentSize();
    textLabel = Utility::createCustomLabel("", 40, bg.width - 80, kTextColor);
    textLabel->setLineHeight(40);
    textLabel->setAnchorPoint(qm::Vec2(0.5f, 1.0f));
    textLabel->setPosition(bg.width * 0.5f, size.height - 100);
    background->addChild(textLabel);

    addPageButtons(group);
    onRelease(*nextButton, [this] { setText(); });
    onRelease(*backButton, [this] { backText(); });

    // A touch anywhere finishes the typewriter.
    addSkipListener([this] { skipAnimation(); });

    setText();
    return true;
}

void ContinueTextLayer::setText() {
    if (pageIndex++ >= 0) {
        backButton->setVisible(true);
        backButton->setEnabled(true);
    }
    showTextLabel();

    const int total = TextPager::length(script);
    if (charPosition >= total) {
        // The owner may let go of us in the callback; stay alive until we are off screen.
        auto self = getSharedPtr();
        if (finishCallback) finishCallback();
        SoundManager::getInstance()->stopAllSe();
        removeFromParent();
        return;
    }

    buildNextPage(script, total);
    animationText();
}

void ContinueTextLayer::animationText() {
    setButtonsEnabled(false);
    typewrite([this](int i, int n) {
        // Only the very last character brings the buttons back; a page that ends in a line
        // feed (no letter) waits for a tap.
        if (i >= n - 1) setButtonsEnabled(true);
        return true;
    });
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

    showKeptPage(pages[pageIndex]);
    textLabel->setVisible(false);
    if (!nextButton->isVisible()) nextButton->setVisible(true);
}
