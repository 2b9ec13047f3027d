// The novel panels' shared body: the dimmed panel, its picture, the typed text, next and back,
// and the pages kept for going back.
#include "layers/NovelLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/actions/CallFunc.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "layers/TextPager.hpp"
#include "util/GroupImage.hpp"
#include "util/Utility.hpp"

namespace {
// Seconds between two letters: letter 30 appears 3 seconds after the start.
constexpr double kLetterInterval = 0.1;
}  // namespace

// Has to run before addPageButtons, which hangs its buttons on the background made here. False
// means the colour layer itself could not be set up.
bool NovelLayer::initPanel(int group) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(qm::Color4B{0, 0, 0, 200}, visible.width, visible.height)) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(qm::Vec2(0.5f, 0.5f));

    const qm::Size size = getContentSize();
    background = qm::Sprite::create(GroupImage::path("%d/novel/bg.png", group));
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    return true;
}

// The offsets come from the layer's size although the buttons are children of the picture. Back
// takes its height from next, so next must be placed first.
void NovelLayer::addPageButtons(int group) {
    const qm::Size size = getContentSize();
    nextButton = qm::ImageButton::create(GroupImage::path("%d/novel/btn_next.png", group));
    const qm::Size nextSize = nextButton->getContentSize();
    nextButton->setPosition(size.width - nextSize.width / 2 - 40, nextSize.height / 2 + 100 + 10);
    background->addChild(nextButton);
    nextButton->setEnabled(false);

    backButton = qm::ImageButton::create(GroupImage::path("%d/novel/btn_back.png", group));
    backButton->setPosition(backButton->getContentSize().width / 2 + 40,
                            nextButton->getPositionY());
    background->addChild(backButton);
    // Visibility is set apart from the enabled state because setButtonsEnabled changes only the
    // latter; back stays unseen until a caller shows it.
    backButton->setVisible(false);
    backButton->setEnabled(false);
}

void NovelLayer::addSkipListener(std::function<void()> skip) {
    auto listener = qm::TouchListener::create();
    listener->setSwallowTouches(true);
    // Acts when the finger goes down, unlike the buttons, which wait for the release. The listener
    // keeps its own copy of `skip` for as long as it lives.
    listener->onTouchBegan = [skip = std::move(skip)](const qm::Touch&) {
        skip();
        return true;
    };
    qm::Engine::get().events().addTouchListener(listener, this);
}

void NovelLayer::setButtonsEnabled(bool enabled) {
    nextButton->setEnabled(enabled);
    backButton->setEnabled(enabled);
}

// Gives each letter its own wait and call, so nothing has to track progress. The letters must
// already be hidden, as buildNextPage leaves them. Showing them early does not cancel the waits:
// `reveal` still runs for the remaining letters at their times.
void NovelLayer::typewrite(std::function<bool(int, int)> reveal) {
    const int n = textLabel->getStringLength();
    for (int i = 0; i < n; ++i) {
        qm::Node* letter = textLabel->getLetter(i);
        // A position without a letter node is passed over but still takes its tenth of a second,
        // and `reveal` is not called for it.
        if (!letter) continue;
        letter->runAction(qm::Sequence::create(
            {qm::Wait::create(i * kLetterInterval), qm::CallFunc::create([reveal, letter, i, n] {
                 if (reveal(i, n)) letter->setOpacity(255);
             })}));
    }
}

void NovelLayer::showTextLabel() {
    if (pageLabel && pageLabel->isVisible()) pageLabel->setVisible(false);
    // The colour is reset only when the label comes back from being hidden, which is the way back
    // from the question, where the same label was coloured differently.
    if (!textLabel->isVisible()) {
        textLabel->setVisible(true);
        textLabel->setTextColor(kTextColor);
    }
}

// The caller raises pageIndex first, as the check below relies on it. With three pages kept, going
// back from index 2 and forward again builds page 2 once more, but 3 <= 2 is false and nothing is
// added. Both vectors grow together, so pageEnds[i] belongs to pages[i].
void NovelLayer::buildNextPage(const std::string& script, int total) {
    const std::string page = TextPager::buildPage(*textLabel, script, charPosition, total);
    // A page seen again after going back is not stored twice.
    if (pages.empty() || static_cast<int>(pages.size()) <= pageIndex) {
        pageEnds.push_back(charPosition);
        pages.push_back(page);
    }
    // Comes after the layout, so that it hides the letters of the new page.
    setAllLetters(*textLabel, 0);
}

// Position, line height and anchor are copied from the typed label, so a kept page appears where
// it was first typed. Later calls only change the string.
void NovelLayer::showKeptPage(const std::string& text) {
    if (needPageLabel) {
        pageLabel = Utility::createCustomLabel(text, 36, background->getContentSize().width - 80,
                                               kTextColor);
        pageLabel->setPosition(textLabel->getPosition());
        pageLabel->setLineHeight(textLabel->getLineHeight());
        pageLabel->setAnchorPoint(textLabel->getAnchorPoint());
        background->addChild(pageLabel);
        needPageLabel = false;
    } else {
        pageLabel->setString(text);
    }
    pageLabel->setVisible(true);
}

void NovelLayer::onRelease(qm::ImageButton& button, std::function<void()> action) {
    button.addTouchEventListener(
        [action = std::move(action)](qm::ImageButton*, qm::ImageButton::TouchEvent e) {
            // Other touch events, such as the press itself, neither sound nor act.
            if (e != qm::ImageButton::TouchEvent::Ended) return;
            SoundManager::getInstance()->playSe(SoundManager::Tap);
            action();
        });
}

// Used with 0 to hide a page before typing and with 255 to show it whole; positions without a
// letter node are skipped.
void NovelLayer::setAllLetters(qm::Label& label, std::uint8_t opacity) {
    for (int i = 0; i < label.getStringLength(); ++i)
        if (qm::Node* letter = label.getLetter(i)) letter->setOpacity(opacity);
}
