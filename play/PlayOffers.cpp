// The play scene's offers: the hint and how it is paid for, the settings popup, and the
// request for a store review.
#include <algorithm>
#include <cctype>

#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
#include "engine/actions/CallFunc.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "host/NativeManager.hpp"
#include "layers/HintLayer.hpp"
#include "play/ConfigLayer.hpp"
#include "play/HintDialogLayer.hpp"
#include "play/Play.hpp"
#include "questionnaire/QandALayer.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"
#include "util/WebAddress.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;

// Compared with the count before it goes up: at 0, 1 and 2 the hint opens at no cost, and from 3
// on the player gets an offer instead.
constexpr int kBonusHints = 3;
}  // namespace

void Play::openHintDialog() {
    // An unlocked hint is the player's already.
    if (GameManager::isCheckHint(stageData.stageId, currentSection)) {
        openHint();
        return;
    }
    auto dialog = HintDialogLayer::create(stageData.group);
    if (!dialog) return;
    dialog->seeCallback = [this] { offerHint(); };
    dialog->closeCallback = [] { NativeManager::hideRectangle(NativeManager::Hint); };
    centreAndAdd(dialog);
    // Shown only once the dialog exists, so the early returns above leave no ad behind. Both ways
    // out of the dialog, close and see, hide it again.
    NativeManager::showRectangle(NativeManager::Hint, kRectangleY);
}

// Makes one offer per press, in fixed order: bonus hint, questionnaire, video, share. The unlock
// itself happens in openHint, so a player who answers no keeps a locked hint, and the next press
// runs through the same order again.
void Play::offerHint() {
    NativeManager::hideRectangle(NativeManager::Hint);
    const int stageId = stageData.stageId;
    if (GameManager::getHintCheckCount() < kBonusHints) {
        NativeManager::sendScreen(Utility::format("ボーナスヒント%d_%d", stageId, currentSection));
        // Spent on this path only; the questionnaire, video and share paths reach openHint without
        // this call.
        GameManager::incrementHintCheckCount();
        openHint();
        return;
    }
    const AppInfo* info = AppInfo::getInstance();
    // Without questions (no questionnaire file, or no document in this launch) there is
    // nothing to answer: the next offer applies.
    if (info->questionNum >= 1 && !info->qaList.empty()) {
        confirmThen(Localize::getString("qa_hint"), [](Play& play) {
            auto self = play.weakSelf();
            // The yes arrives while the host's event is still being handled, so the questionnaire
            // is built in a deferred step. The scene may leave in between, hence the second
            // stillPlaying check.
            qm::Engine::get().scheduler().runOnGameThread([self] {
                auto layer = stillPlaying(self);
                if (!layer) return;
                // Runs when the questionnaire reports back, which may be long after it opened, so
                // it holds the layer weakly and checks once more.
                auto questionnaire = QandALayer::create([self] {
                    auto play = stillPlaying(self);
                    if (!play) return;
                    // The questionnaire's pages asked for the rectangle; the hint is read
                    // without it.
                    NativeManager::hideRectangle(NativeManager::Result);
                    play->openHint();
                });
                if (questionnaire) layer->addChild(questionnaire);
            });
        });
        return;
    }
    // Asked at the moment of the offer, so a video that isn't ready is never promised; the share
    // below needs no such condition and is the last resort.
    if (NativeManager::isReadyVideo()) {
        confirmThen(Localize::getString("movie_hint"), [](Play& play) { play.showMovie(); });
        return;
    }
    confirmThen(Localize::getString("share_hint"), [](Play& play) { play.shareForHint(); });
}

void Play::showMovie() {
    watchVideoThen([](Play& play) {
        NativeManager::sendScreen(
            Utility::format("動画ヒント%d-%d", play.stageData.stageId, play.currentSection));
        // Deferred for the same reason as in showVideoFromRetry: layers change only after the
        // host's event has been handled.
        play.openHintLater();
    });
}

void Play::shareForHint() {
    const std::string text = Utility::format(Localize::getString("share_text_miss"),
                                             stageData.stageName, std::string()) +
                             AppInfo::getInstance()->shareLink;
    auto self = weakSelf();
    // The host returns before the share is done: the hint opens whether or not it goes out.
    NativeManager::shareTwitter(text, shareImagePath(), [self] {
        if (auto play = stillPlaying(self)) play->openHintLater();
    });
}

void Play::openHintLater() {
    auto self = weakSelf();
    // The check is made when the step runs, not when it is queued, because the scene can be
    // replaced between the two.
    qm::Engine::get().scheduler().runOnGameThread([self] {
        if (auto play = stillPlaying(self)) play->openHint();
    });
}

std::string Play::shareImagePath() const {
    return qm::Engine::get().files().resolve(
        GroupImage::named("%d/illust/%s", stageData.group, stageData.illust));
}

// Every path to a hint ends here. The unlock is recorded before the layer is built, so the next
// press for this section passes the test in openHintDialog and skips the offers.
void Play::openHint() {
    GameManager::checkHint(stageData.stageId, currentSection);
    auto hint = HintLayer::create(stageData.getSectionData(currentSection), stageData.stageId,
                                  stageData.group);
    if (hint) centreAndAdd(hint);
}

void Play::openConfig() {
    auto popup = ConfigLayer::create(stageData.group);
    if (!popup) return;
    popup->shareCallback = [this] {
        // No completion callback here: unlike shareForHint, this share earns nothing.
        NativeManager::shareTwitter(
            Localize::getString("share_text_config") + AppInfo::getInstance()->shareLink,
            shareImagePath(), nullptr);
    };
    popup->closeCallback = [] { NativeManager::hideRectangle(NativeManager::Config); };
    centreAndAdd(popup);
    NativeManager::showRectangle(NativeManager::Config, kRectangleY);
}

// Needs backButton and configButton to exist already. Both stay disabled until one of the dialog's
// two buttons is released, so any new way of closing it must enable them again.
void Play::showReviewDialog(std::string message, std::function<void()> review) {
    const int group = stageData.group;
    // Leaving the scene or opening the settings would cover the question half-answered.
    backButton->setEnabled(false);
    configButton->setEnabled(false);

    const qm::Size size = getContentSize();
    // Root of the whole dialog: the panel, text and buttons hang below it, so removing this one
    // node takes everything away.
    std::shared_ptr<qm::LayerColor> overlay =
        qm::LayerColor::create(qm::Color4B{0, 0, 0, 150}, size.width, size.height);
    addChild(overlay);

    auto panel = qm::Sprite::create(GroupImage::path("%d/review/bg_review.png", group));
    panel->setPosition(size.width / 2, size.height / 2);
    overlay->addChild(panel);
    panel->setScale(0.1f);
    panel->runAction(qm::ScaleTo::create(0.1, 1.0f));
    const qm::Size box = panel->getContentSize();

    auto label =
        Utility::createCustomLabel(message, 28, box.width - 140, qm::Color4B{60, 60, 60, 255});
    // The second series' panel is dark.
    if (group == 1) label->setTextColor(qm::Color4B{255, 255, 255, 255});
    label->setDimensions(400, 200);
    label->setHorizontalAlignment(qm::TextHAlign::Left);
    label->setVerticalAlignment(qm::TextVAlign::Center);
    label->setLineHeight(35);
    label->setPosition(box.width / 2 + 10, box.height / 2 - 50);
    panel->addChild(label);

    // Weak, because the button closures below are owned by nodes under the overlay; strong
    // pointers there would form a cycle that keeps the dialog alive after removal.
    std::weak_ptr<qm::Node> overlayWeak = overlay;
    std::weak_ptr<qm::Node> panelWeak = panel;
    auto noThanks = qm::ImageButton::create(GroupImage::path("%d/review/btn_nothanks.png", group));
    const qm::Size noSize = noThanks->getContentSize();
    // Left of the middle with a gap of 30: in a panel 600 wide, a button 200 wide is centred at
    // 300 - 100 - 30 = 170.
    noThanks->setPosition(box.width / 2 - noSize.width / 2 - 30, noSize.height / 2 + 20);
    noThanks->addTouchEventListener([this, overlayWeak, panelWeak](qm::ImageButton*, Event e) {
        if (e != Event::Ended) return;
        backButton->setEnabled(true);
        configButton->setEnabled(true);
        auto panelNode = panelWeak.lock();
        if (!panelNode) return;
        // The overlay goes only after the panel has shrunk; removing it at once would cut the
        // animation off.
        panelNode->runAction(qm::Sequence::create(
            {qm::ScaleTo::create(0.1, 0.0f), qm::CallFunc::create([overlayWeak] {
                 if (auto node = overlayWeak.lock()) node->removeFromParent();
             })}));
    });
    panel->addChild(noThanks);

    auto write = qm::ImageButton::create(GroupImage::path("%d/review/btn_review.png", group));
    const qm::Size writeSize = write->getContentSize();
    // With a panel 600 wide and a button 200 wide, group 0 gives 300 + 100 - 20 = 380 and other
    // groups 320, which is 60 further left.
    const float writeX = group == 0 ? box.width / 2 + writeSize.width / 2 - 20
                                    : box.width / 2 - 60 + writeSize.width / 2 - 20;
    write->setPosition(writeX, writeSize.height / 2 + 20);
    write->addTouchEventListener([this, overlayWeak, review](qm::ImageButton*, Event e) {
        if (e != Event::Ended) return;
        // Calling an empty std::function throws, and `review` is allowed to be empty.
        if (review) review();
        const std::string& link = AppInfo::getInstance()->shareLink;
        // A refused address is only logged; the dialog still closes and the review still counts as
        // written.
        if (WebAddress::isOpenable(link)) {
            NativeManager::openURL(link);
        } else {
            qm::Log::info("review: the store address is not a web address: " + link);
        }
        backButton->setEnabled(true);
        configButton->setEnabled(true);
        // The overlay owns the button holding this closure, so no capture is used after this line.
        if (auto node = overlayWeak.lock()) node->removeFromParent();
        GameManager::haveWriteReview();
    });
    panel->addChild(write);
}
