// The questionnaire that pays for a hint: two-answer questions picked at random, each followed
// by a page repeating the answer, and an end button after the last one.
#include "questionnaire/QandALayer.hpp"

#include <cstdlib>

#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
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
#include "engine/text/TextAlign.hpp"
#include "host/NativeManager.hpp"
#include "host/TrapAd.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;

constexpr qm::Color4B kBlack{0, 0, 0, 255};
constexpr qm::Color4B kWhite{255, 255, 255, 255};
constexpr const char* kTitle = "アンケート";
constexpr const char* kResultTitle = "回答結果";
constexpr const char* kNextMessage = "次の質問をお答えください！";
constexpr const char* kThanksMessage = "アンケートにご協力いただき\nありがとうございました！";

// Builds the text through the shared label helper, then centres its lines, which matters once a
// text wraps or holds a line break.
qm::LabelPtr centredLabel(const std::string& text, float fontSize, float width,
                          qm::Color4B colour) {
    auto label = Utility::createCustomLabel(text, fontSize, width, colour);
    label->setHorizontalAlignment(qm::TextHAlign::Center);
    return label;
}
}  // namespace

// A layer whose init fails is released here, so a caller never receives a half-built one.
std::shared_ptr<QandALayer> QandALayer::create(std::function<void()> completion) {
    auto layer = std::make_shared<QandALayer>();
    return layer->init(std::move(completion)) ? layer : nullptr;
}

// Builds the widgets of both pages once. showQuestion and showCushion then switch between the
// pages by changing visibility and text, so both rely on every widget made here.
bool QandALayer::init(std::function<void()> completion) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(qm::Color4B{0, 0, 0, 255}, visible.width, visible.height)) return false;
    // With nothing to ask there is no page to show; the opener checks before offering.
    if (AppInfo::getInstance()->qaList.empty()) return false;
    const float w = getContentSize().width;
    const float h = getContentSize().height;

    background = qm::Sprite::create(Localize::getImagePath("qa/qa_bg.png"));
    background->setPosition(w / 2, h / 2);
    addChild(background);

    titleLabel = centredLabel(kTitle, 40, w, kWhite);
    // Half the title's height is taken off because positions refer to centres. With h 1136 and a
    // title 40 high, titleY is 1136 - 20 - 50 = 1066.
    const float titleY = h - titleLabel->getContentSize().height / 2 - 50;
    titleLabel->setPosition(w / 2, titleY);
    background->addChild(titleLabel);

    countPlate = qm::Sprite::create(Localize::getImagePath("qa/qa_count.png"));
    const qm::Size countSize = countPlate->getContentSize();
    countPlate->setPosition(w - countSize.width / 2 - 30, titleY);
    background->addChild(countPlate);
    countLabel = centredLabel("", 30, countSize.width, kBlack);
    countLabel->setPosition(countSize.width / 2, countSize.height / 2);
    countPlate->addChild(countLabel);

    messagePlate = qm::Sprite::create(Localize::getImagePath("qa/qa_message.png"));
    const qm::Size messageSize = messagePlate->getContentSize();
    // The layout runs downwards, each row measured from the one above. With titleY 1066, a title
    // 40 high and a plate 300 high, messageY is 1066 - 20 - 150 - 30 = 866.
    const float messageY =
        titleY - titleLabel->getContentSize().height / 2 - messageSize.height / 2 - 30;
    messagePlate->setPosition(w / 2, messageY);
    background->addChild(messagePlate);
    // Wrapping at 80 less than the plate's width leaves 40 free on either side of the centred
    // text.
    questionLabel = centredLabel("", 30, messageSize.width - 80, kBlack);
    questionLabel->setPosition(messageSize.width / 2, messageSize.height / 2);
    messagePlate->addChild(questionLabel);

    const std::string answerImage = Localize::getImagePath("qa/btn_qa.png");
    // Both answer buttons share this handler. It reads the name at press time, so showQuestion can
    // change the answers without registering a new listener.
    const auto answered = [this](qm::ImageButton* button, Event event) {
        if (event == Event::Ended) showCushion(button->getName());
    };
    firstAnswerButton = qm::ImageButton::create(answerImage);
    const qm::Size answerSize = firstAnswerButton->getContentSize();
    const float answerY = messageY - messageSize.height / 2 - answerSize.height / 2 - 15;
    // Each button stands 20 from the middle, which makes the gap between the two 40.
    firstAnswerButton->setPosition(w / 2 - answerSize.width / 2 - 20, answerY);
    firstAnswerButton->addTouchEventListener(answered);
    background->addChild(firstAnswerButton);
    secondAnswerButton = qm::ImageButton::create(answerImage);
    secondAnswerButton->setPosition(w / 2 + secondAnswerButton->getContentSize().width / 2 + 20,
                                    answerY);
    secondAnswerButton->addTouchEventListener(answered);
    background->addChild(secondAnswerButton);

    resultLabel = centredLabel("", 30, w - 80, kBlack);
    // The label is still empty when it is measured, so this row and the button below it are fixed
    // before showCushion fills in a message of one or two lines.
    const float resultY =
        messageY - messageSize.height / 2 - resultLabel->getContentSize().height / 2 - 40;
    resultLabel->setPosition(w / 2, resultY);
    background->addChild(resultLabel);

    nextButton = qm::ImageButton::create(Localize::getImagePath("qa/btn_next.png"));
    nextButton->setPosition(w / 2, resultY - resultLabel->getContentSize().height / 2 -
                                       nextButton->getContentSize().height / 2 - 40);
    nextButton->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event == Event::Ended) showQuestion();
    });
    background->addChild(nextButton);

    endButton = qm::ImageButton::create(Localize::getImagePath("qa/btn_end.png"));
    // Both buttons occupy the same spot; showCushion leaves just one of them visible.
    endButton->setPosition(nextButton->getPosition());
    endButton->addTouchEventListener(
        [this, completion = std::move(completion)](qm::ImageButton*, Event event) {
            if (event != Event::Ended) return;
            // Gone before the completion runs, so what it opens comes up on a clear screen.
            auto self = getSharedPtr();
            // `self` keeps the layer alive past its removal, and the layer's own pointer keeps the
            // end button, so the completion held by this handler can still be called.
            removeFromParent();
            if (completion) completion();
        });
    background->addChild(endButton);

    // Comes after all the widgets exist, because it touches them at once. It also raises the count
    // from 0 to 1 for the first page.
    showQuestion();

    // Nothing under the questionnaire may react while it is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    // Claiming every touch that gets this far is what makes the swallowing take effect.
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}

// Restores the widgets that showCushion hid, counts the page and refills the shared labels. It
// serves both the first page, from init, and later ones, from the next button.
void QandALayer::showQuestion() {
    nextButton->setVisible(false);
    endButton->setVisible(false);
    resultLabel->setVisible(false);
    countPlate->setVisible(true);
    firstAnswerButton->setVisible(true);
    secondAnswerButton->setVisible(true);

    // Counts questions shown, starting at 1; showCushion compares it with questionNum to recognise
    // the last page.
    questionCount += 1;
    titleLabel->setString(kTitle);

    const auto& questions = AppInfo::getInstance()->qaList;
    // The modulo below needs a list that isn't empty. Returning here leaves the previous question
    // and answers in their widgets.
    if (questions.empty()) return;
    // With replacement: the same question may come again.
    const AppInfo::QaData& question =
        questions[static_cast<std::size_t>(std::rand()) % questions.size()];
    // The remainder keeps the index in range: a random 17 with 5 questions picks index 2.
    questionLabel->setString(question.mes);

    const std::string font = Localize::getString("font");
    // The pairs hold plain pointers to the buttons and to the strings in the list, so nothing is
    // copied while both buttons get the same styling.
    for (auto [button, answer] : {std::pair{firstAnswerButton.get(), &question.yes},
                                  {secondAnswerButton.get(), &question.no}}) {
        button->setTitleText(*answer);
        button->setTitleFontName(font);
        button->setTitleColor(qm::Color3B::black());
        button->setTitleFontSize(30);
        // The answer handler passes this name to showCushion, so it must change together with the
        // title.
        button->setName(*answer);
    }

    // On the second of three questions this reads "2/3".
    countLabel->setString(
        Utility::format("%d/%d", questionCount, AppInfo::getInstance()->questionNum));
    NativeManager::showRectangle(NativeManager::Result, 20);
}

// Reuses the question label for the answer, then decides whether the player goes on or finishes,
// and last whether the trap is due.
void QandALayer::showCushion(std::string answer) {
    countPlate->setVisible(false);
    firstAnswerButton->setVisible(false);
    secondAnswerButton->setVisible(false);
    resultLabel->setVisible(true);
    nextButton->setVisible(true);

    const AppInfo* info = AppInfo::getInstance();
    titleLabel->setString(kResultTitle);
    questionLabel->setString(answer);
    resultLabel->setString(kNextMessage);
    // With questionNum 3, the third answer gives 3 >= 3 and swaps the next button for the end
    // button. A questionNum of 0 or less ends the run at the first answer.
    if (questionCount >= info->questionNum) {
        nextButton->setVisible(false);
        endButton->setVisible(true);
        resultLabel->setString(kThanksMessage);
    }

    // The pacing runs across questionnaires: the counter lives for the whole process.
    auto* game = GameManager::getInstance();
    game->qaTrapCounter += 1;
    // With qaTrapCount 4 and three questions per questionnaire, the first run leaves the counter
    // at 3 and the first answer of the next run reaches 4. A value of 1 or less makes every
    // cushion due.
    if (game->qaTrapCounter < info->qaTrapCount) return;
    if (info->trapOn) {
        // The player can't leave the cushion before the trap is over it.
        setLeaveButtonsEnabled(false);
        // The zero wait adds no delay of its own; it makes the trap's creation part of an action
        // instead of a direct step in the button's handler.
        runAction(qm::Sequence::create({qm::Wait::create(0), qm::CallFunc::create([this] {
                                            if (auto trap = TrapAd::create()) {
                                                const qm::Size size = getContentSize();
                                                trap->setPosition(size.width / 2, size.height / 2);
                                                addChild(trap);
                                            }
                                            // Stands outside the check, so the player can leave
                                            // the page even when no trap could be created.
                                            setLeaveButtonsEnabled(true);
                                        })}));
    }
    // Restarts the pacing even with the trap switched off, and without waiting for the scheduled
    // action.
    game->qaTrapCounter = 0;
}

// Sets both buttons, so callers needn't know which of the two is showing.
void QandALayer::setLeaveButtonsEnabled(bool enabled) {
    nextButton->setEnabled(enabled);
    endButton->setEnabled(enabled);
}
