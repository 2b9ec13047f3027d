// The question panel: pages of the story with a typewriter, the review, and the question.
#include "layers/QuestionLayer.hpp"

#include <algorithm>
#include <climits>

#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "layers/TextPager.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

namespace {
constexpr qm::Color4B kRed{255, 0, 0, 255};
constexpr qm::Color4B kBlack{0, 0, 0, 255};
}  // namespace

std::shared_ptr<QuestionLayer> QuestionLayer::create(StageManager::StageData stage,
                                                     StageManager::SectionData section,
                                                     bool showCaseCard, bool skip,
                                                     bool startInQuestionMode) {
    auto layer = std::make_shared<QuestionLayer>();
    if (!layer->init(std::move(stage), std::move(section), showCaseCard, skip, startInQuestionMode))
        return nullptr;
    return layer;
}

// Reads the group from stageData, so it gives the right series only after init has stored the
// stage.
std::string QuestionLayer::image(const std::string& pattern) const {
    return GroupImage::path(pattern, stageData.group);
}

// The stage and section are stored before initPanel, which needs the group, and from then on only
// the members may be read, as the arguments have been moved from. The buttons come after initPanel
// because they hang on its background.
bool QuestionLayer::init(StageManager::StageData stage, StageManager::SectionData section,
                         bool showCaseCard, bool skip, bool startInQuestionMode) {
    questionMode = startInQuestionMode;
    stageData = std::move(stage);
    sectionData = std::move(section);
    topScript = sectionData.topScript;
    question = sectionData.question;
    // A section without a story goes straight to its question.
    skipScript = skip || topScript.empty();
    if (!initPanel(stageData.group)) return false;

    const qm::Size bg = background->getContentSize();

    const std::string title =
        StageManager::endsTheStory(stageData.stageId)
            ? std::string("エピローグ")
            : Utility::format(Localize::getString("section_file"), sectionData.sectionId);
    titleLabel = Utility::createCustomLabel(title, 40, bg.width - 20, kRed);
    titleLabel->setHorizontalAlignment(qm::TextHAlign::Center);
    titleLabel->setPosition(bg.width * 0.5f,
                            bg.height - titleLabel->getContentSize().height / 2 - 30);
    background->addChild(titleLabel);
    titleLabel->setVisible(false);

    textLabel = Utility::createCustomLabel("", 36, bg.width - 80, kTextColor);
    textLabel->setLineHeight(40);
    // Anchored at its top edge, so pages of different length begin at the same height and grow
    // downwards.
    textLabel->setAnchorPoint(qm::Vec2(0.5f, 1.0f));
    textLabel->setPosition(bg.width * 0.5f, titleLabel->getPositionY() - 60);
    background->addChild(textLabel);

    addPageButtons(stageData.group);
    exitButton = qm::ImageButton::create(image("%d/novel/btn_exit.png"));
    exitButton->setPosition(bg.width * 0.5f, nextButton->getPositionY());
    background->addChild(exitButton);
    // Its visibility also serves as a state: while the exit shows, the typewriter and
    // skipAnimation leave the text alone.
    exitButton->setVisible(false);

    onRelease(*nextButton, [this] {
        // Three cases: more of the question is left, the story is being read, or the review is up
        // and next leads back to the question. If a question of 250 characters has a first page
        // ending at 180, this shows the page from 180.
        if (questionShown && questionNext < TextPager::length(question)) {
            showQuestionPage(questionNext);
        } else if (!questionShown && !questionMode) {
            setText();
        } else {
            setQuestionText();
        }
    });
    // The mode is read at the press, not when the handler is set: during the story back goes one
    // page, once the question has been shown it opens the review.
    onRelease(*backButton, [this] { backText(questionMode); });
    onRelease(*exitButton, [this] {
        // Holds the layer until the handler is done, since leaving the tree may release the last
        // other reference.
        auto self = getSharedPtr();
        removeFromParent();
    });

    if (showCaseCard && sectionData.sectionId == 1) buildCaseCard();

    // Any touch that the enabled buttons leave finishes the typewriter.
    addSkipListener([this] { skipAnimation(); });

    // Otherwise no text is laid out here; the first page comes with setText, which the case card's
    // button calls.
    if (skipScript) setQuestionText();
    return true;
}

// Counts from 0; the card adds 1. A stage's place in its group is used up to the episode position,
// and beyond it the count starts over from there: with an episode position of 10, place 7 stays 7
// and place 12 becomes 2. Ids above 21 replace that result, so stage 25 gives 3 and the card reads
// Stage.04. A stage that is not found, with an id of 21 or less, gives 0.
int QuestionLayer::caseNumber(const StageManager::StageData& stage) {
    const auto stages = StageManager::getInstance()->getStageDataByGroup(stage.group);
    const int episode = StageManager::episodeStageId(stage.group);
    int n = 0;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        if (stages[i].stageId != stage.stageId) continue;
        n = i > episode ? i - episode : i;
        break;
    }
    if (stage.stageId > 21) n = stage.stageId - 22;
    return n;
}

// Covers the panel until its button is released, which hides card and button and types the first
// page.
void QuestionLayer::buildCaseCard() {
    const qm::Size size = getContentSize();
    const qm::Size bg = background->getContentSize();
    caseCard = qm::Sprite::create(image("%d/case/case.png"));
    caseCard->setPosition(bg.width / 2, bg.height / 2);
    background->addChild(caseCard);
    const qm::Size card = caseCard->getContentSize();

    auto number = Utility::createCustomLabel(
        Utility::format("Stage.%02d", caseNumber(stageData) + 1), 42, 250, kBlack);
    number->setHorizontalAlignment(qm::TextHAlign::Left);
    number->setPosition(size.width * 0.5f, 580);
    caseCard->addChild(number);

    auto name = Utility::createCustomLabel(stageData.stageName, 55, card.width - 100, kBlack);
    name->setHorizontalAlignment(qm::TextHAlign::Center);
    name->setAnchorPoint(qm::Vec2(0.5f, 0.5f));
    name->setPosition(size.width * 0.5f, size.height * 0.5f - 65);
    caseCard->addChild(name);

    caseButton = qm::ImageButton::create(image("play/alpha_bg.png"));
    caseButton->setPosition(card.width / 2, card.height / 2);
    caseCard->addChild(caseButton);
    onRelease(*caseButton, [this] {
        caseCard->setVisible(false);
        caseButton->setVisible(false);
        setText();
    });
}

// Moves one page on. pageIndex goes up even when the story has run out: with page ends 120 and 240
// and a total of 240, the third call makes it 2, finds nothing left and goes to the question or
// ends the story.
void QuestionLayer::setText() {
    ++pageIndex;
    backButton->setVisible(true);
    backButton->setEnabled(true);
    showTextLabel();

    const int total = TextPager::length(topScript);
    if (charPosition >= total) {
        if (StageManager::endsTheStory(stageData.stageId)) {
            // The status is stored before the callback, so the owner already finds section 1
            // cleared when it runs.
            StageManager::getInstance()->setSectionStatus(stageData.stageId, 1,
                                                          StageManager::Cleared);
            if (storyEndCallback) storyEndCallback();
        } else {
            setQuestionText();
        }
        return;
    }

    buildNextPage(topScript, total);
    animationText();
}

// Next and back are off while typing, so a page can't be left half-way unless a touch finishes it
// first.
void QuestionLayer::animationText() {
    setButtonsEnabled(false);
    typewrite([this](int i, int n) {
        // Letters still waiting when the question takes over the label must not change it, nor
        // switch the buttons.
        if (exitButton->isVisible()) return false;
        // The buttons come back with the last few letters, not after the very last.
        if (i >= n - 3) setButtonsEnabled(true);
        return true;
    });
}

// Runs on each touch that reaches the panel's listener, also when the page is already complete,
// where it changes nothing visible.
void QuestionLayer::skipAnimation() {
    if (exitButton->isVisible()) return;
    setButtonsEnabled(true);
    setAllLetters(*textLabel, 255);
}

// Reached from the start, the end of the story and the review, so it sets each control itself
// rather than relying on what was shown before. questionMode stays true from here on, which is
// what turns back into the review.
void QuestionLayer::setQuestionText() {
    questionShown = true;
    questionMode = true;
    textLabel->setVisible(true);
    titleLabel->setVisible(true);
    nextButton->setVisible(true);
    nextButton->setEnabled(true);
    backButton->setVisible(true);
    backButton->setEnabled(true);
    if (pageLabel && pageLabel->isVisible()) pageLabel->setVisible(false);
    showQuestionPage(0);
}

// Works on its own position, so charPosition keeps its place in the story. questionNext remembers
// where the following page starts.
void QuestionLayer::showQuestionPage(int from) {
    int position = from;
    const int total = TextPager::length(question);
    TextPager::buildPage(*textLabel, question, position, total);
    textLabel->setHorizontalAlignment(qm::TextHAlign::Left);
    textLabel->setVerticalAlignment(qm::TextVAlign::Center);
    textLabel->setTextColor(kRed);
    // The question is not typed, and the label may still carry hidden letters from a story page.
    setAllLetters(*textLabel, 255);
    questionNext = position;

    // The exit is there on every page of the question: a question taller than one page would
    // otherwise never let the player reach the picture, and every set-up would reopen it.
    exitButton->setVisible(true);
    nextButton->setVisible(position < total);
}

void QuestionLayer::backText(bool full) {
    questionShown = false;
    titleLabel->setVisible(false);
    textLabel->setVisible(false);
    // The last page of the question hides next, but the review and the kept pages need it to go
    // forward.
    if (!nextButton->isVisible()) nextButton->setVisible(true);

    if (pageIndex == -1 || full) {
        showReview();
        return;
    }

    // From page 2, pageIndex becomes 1, page 1 is shown and charPosition is set to its end, where
    // page 2 starts, so that next builds page 2 again. From page 0 there is nothing earlier and
    // the owner is told instead, with pageIndex left at -1.
    const int p = pageIndex;
    pageIndex = p - 1;
    if (p <= 0) {
        if (backCallback) backCallback();
        return;
    }
    // Guards both vectors at once, as they have the same length.
    if (p - 1 >= static_cast<int>(pages.size())) return;
    charPosition = pageEnds[p - 1];
    showKeptPage(pages[p - 1]);
    if (exitButton->isVisible()) exitButton->setVisible(false);
}

// Shows the whole story in one scrolling text instead of pages; a section without its own gets the
// closing text of the section before it.
void QuestionLayer::showReview() {
    std::string text = topScript;
    // The smallest id from the document has no section before it (and one less would
    // overflow).
    if (text.empty() && sectionData.sectionId > INT_MIN)
        text = stageData.getSectionData(sectionData.sectionId - 1).endScript;

    const qm::Size view(500, 700);
    auto scroll = qm::ScrollView::create();
    scroll->setDirection(qm::ScrollView::Direction::Vertical);
    scroll->setContentSize(view);
    scroll->setPosition(75, 300);

    auto label = Utility::createCustomLabel(text, 36, getContentSize().width - 150, kTextColor);
    label->setLineHeight(42);
    label->setHorizontalAlignment(qm::TextHAlign::Left);
    const float labelHeight = label->getContentSize().height;
    // At least the height of the view, so a short text stays at the top: a label 300 high is
    // centred at 550 and spans 400 to 700.
    const float innerHeight = std::max(labelHeight, view.height);
    scroll->setInnerContainerSize(qm::Size(view.width, innerHeight));
    label->setPosition(view.width * 0.5f, innerHeight - labelHeight / 2);
    scroll->addChild(label);
    // The review is read from its beginning.
    scroll->jumpToTop();
    background->addChild(scroll);

    // Lets setQuestionText and showTextLabel hide this text with the check they use for a kept
    // page. Back has no further step from here, so it is hidden until setQuestionText shows it
    // again.
    pageLabel = label;
    backButton->setVisible(false);
}
