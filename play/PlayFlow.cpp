// The play scene's answer flow: the question layer, miss and retry with the video answer,
// clear and the answer sheet, the move to the next section, and the ad pacing on the way.
#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
#include "content/StageManager.hpp"
#include "engine/actions/CallFunc.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "host/HostEvents.hpp"
#include "host/NativeManager.hpp"
#include "host/TrapAd.hpp"
#include "layers/ClearLayer.hpp"
#include "layers/ContinueTextLayer.hpp"
#include "layers/MissLayer.hpp"
#include "layers/NextLayer.hpp"
#include "layers/QuestionLayer.hpp"
#include "layers/RetryLayer.hpp"
#include "play/Play.hpp"
#include "util/ContentPaths.hpp"
#include "util/Localize.hpp"
#include "util/Navigator.hpp"
#include "util/Utility.hpp"

namespace {
constexpr const char* kRetentionSent = "RetentionSended";

qm::EventDispatcher& events() {
    return qm::Engine::get().events();
}

void forgetListeners(const char* first, const char* second) {
    events().removeCustomListeners(first);
    events().removeCustomListeners(second);
}

void backToStageList(int group) {
    Navigator::get().toStageList(Navigator::Place::Section, group);
}

// True when the stage data has that stage and it has that section.
bool sectionExists(int stageId, int sectionId) {
    for (const auto& stage : StageManager::getInstance()->stageList) {
        if (stage.stageId != stageId) continue;
        for (const auto& section : stage.sections)
            if (section.sectionId == sectionId) return true;
    }
    return false;
}
}  // namespace

std::weak_ptr<Play> Play::weakSelf() {
    return std::static_pointer_cast<Play>(getSharedPtr());
}

std::shared_ptr<Play> Play::stillPlaying(const std::weak_ptr<Play>& self) {
    auto play = self.lock();
    return play && play->isRunning() ? play : nullptr;
}

void Play::listenForHost(const std::string& name, std::function<void()> fn) {
    hostListeners_.push_back(events().addCustomListener(name, std::move(fn)));
}

void Play::confirmThen(const std::string& message, std::function<void(Play&)> onYes) {
    confirmThen(message, Localize::getString("yes"), Localize::getString("no"), std::move(onYes));
}

void Play::confirmThen(const std::string& message, const std::string& yes, const std::string& no,
                       std::function<void(Play&)> onYes) {
    auto self = weakSelf();
    listenForHost(HostEvents::kConfirmPositive, [self, onYes = std::move(onYes)] {
        // Copied first: removing the listeners destroys this closure.
        auto then = onYes;
        forgetListeners(HostEvents::kConfirmPositive, HostEvents::kConfirmNegative);
        if (auto play = stillPlaying(self)) then(*play);
    });
    listenForHost(HostEvents::kConfirmNegative, [] {
        forgetListeners(HostEvents::kConfirmPositive, HostEvents::kConfirmNegative);
    });
    NativeManager::confirmMessage(message, yes, no);
}

void Play::watchVideoThen(std::function<void(Play&)> onWatched) {
    auto self = weakSelf();
    listenForHost(HostEvents::kVideoSuccess, [self, onWatched = std::move(onWatched)] {
        // Copied first, as above.
        auto then = onWatched;
        forgetListeners(HostEvents::kVideoSuccess, HostEvents::kVideoFailed);
        if (auto play = stillPlaying(self)) then(*play);
    });
    listenForHost(HostEvents::kVideoFailed,
                  [] { forgetListeners(HostEvents::kVideoSuccess, HostEvents::kVideoFailed); });
    NativeManager::showVideoReward();
}

void Play::onExit() {
    ReachabilityScene::onExit();
    if (!qm::Engine::exists()) return;
    for (const auto id : hostListeners_) events().removeCustomListener(id);
    hostListeners_.clear();
}

void Play::centreAndAdd(const qm::NodePtr& layer) {
    const qm::Size size = getContentSize();
    layer->setPosition(size.width / 2, size.height / 2);
    addChild(layer);
}

void Play::openQuestion(bool showCaseCard, bool skipScript, bool questionMode) {
    auto layer = QuestionLayer::create(stageData, stageData.getSectionData(currentSection),
                                       showCaseCard, skipScript, questionMode);
    if (!layer) return;
    const int group = stageData.group;
    layer->backCallback = [group] { backToStageList(group); };
    layer->storyEndCallback = [group] { backToStageList(group); };
    centreAndAdd(layer);
}

void Play::openMiss() {
    NativeManager::sendScreen(Utility::format("不正解%d_%d", stageData.stageId, currentSection));
    auto layer = MissLayer::create(stageData.group);
    if (!layer) return;
    MissLayer* miss = layer.get();
    layer->nextCallback = [this, miss] {
        NativeManager::hideRectangle(NativeManager::Trap);
        openRetry(miss);
    };
    centreAndAdd(layer);
    NativeManager::showRectangle(NativeManager::Result, kRectangleY);
    resultAdStep();
}

void Play::openRetry(qm::Node* missLayer) {
    std::weak_ptr<qm::Node> miss = missLayer ? missLayer->getSharedPtr() : nullptr;
    passInterstitialGate([this, miss] {
        auto layer = miss.lock();
        // The miss button pressed again while an interstitial was up asks for the same move
        // twice; the first one to arrive has already taken the miss layer away.
        if (!layer || layer->getParent() != this) return;
        layer->removeFromParent();
        NativeManager::showRectangle(NativeManager::Retry, kRectangleY);
        auto retry = RetryLayer::create(stageData.group);
        if (!retry) return;
        RetryLayer* retryLayer = retry.get();
        retry->againCallback = [this] {
            NativeManager::hideRectangle(NativeManager::Retry);
            setIllust(stageData.stageId, currentSection, true);
            progressAnimation(currentSection);
        };
        retry->listCallback = [this] {
            NativeManager::hideRectangle(NativeManager::Retry);
            backToStageList(stageData.group);
        };
        retry->answerCallback = [this, retryLayer] {
            std::weak_ptr<qm::Node> retryWeak = retryLayer->getSharedPtr();
            confirmThen("動画を再生すると答えを見ることができます。動画を見ますか？", "はい",
                        "いいえ", [retryWeak](Play& play) {
                            if (auto retryNode = retryWeak.lock())
                                play.showVideoFromRetry(retryNode.get());
                        });
        };
        centreAndAdd(retry);
    });
}

void Play::showVideoFromRetry(qm::Node* retryLayer) {
    std::weak_ptr<qm::Node> retryWeak = retryLayer ? retryLayer->getSharedPtr() : nullptr;
    watchVideoThen([retryWeak](Play& watched) {
        NativeManager::sendScreen(
            Utility::format("動画で答え%d-%d", watched.stageData.stageId, watched.currentSection));
        // The layer changes wait until the host's event has been handled.
        qm::Engine::get().scheduler().runOnGameThread([self = watched.weakSelf(), retryWeak] {
            auto play = stillPlaying(self);
            if (!play) return;
            if (auto retry = retryWeak.lock()) retry->removeFromParent();
            // The retry screen's ad goes with it, as it does on again and list; left up, it
            // would cover the answer sheet and the sections after it.
            NativeManager::hideRectangle(NativeManager::Retry);
            NativeManager::hideRectangle(NativeManager::Result);
            play->openClear();
        });
    });
}

void Play::openClear() {
    auto* stages = StageManager::getInstance();
    const int stageId = stageData.stageId;
    stages->setSectionStatus(stageId, currentSection, StageManager::Cleared);
    // The next section opens, even in a stage the data doesn't have; one cleared already
    // (a replayed section) stays cleared.
    auto next = nextStage();
    if (stages->getSectionStatus(next["stage"], next["section"]) != StageManager::Cleared)
        stages->setSectionStatus(next["stage"], next["section"], StageManager::Open);

    NativeManager::sendScreen(Utility::format("正解%d_%d", stageId, currentSection));
    auto layer = ClearLayer::create(stageData.group);
    if (!layer) return;
    ClearLayer* clear = layer.get();
    layer->nextCallback = [this, clear] {
        NativeManager::hideRectangle(NativeManager::Trap);
        openNext(clear);
    };
    centreAndAdd(layer);
    NativeManager::showRectangle(NativeManager::Result, kRectangleY);
    resultAdStep();
}

void Play::openNext(qm::Node* clearLayer) {
    auto* stages = StageManager::getInstance();
    auto* info = AppInfo::getInstance();
    auto& settings = qm::Engine::get().settings();
    const int group = stageData.group;

    // Sent once per install, the first time the series' cleared count meets the mark.
    if (stages->getStageCount(StageManager::Cleared, group) == info->cpeStageId &&
        !settings.getBool(kRetentionSent, false)) {
        NativeManager::sendRetention(Utility::format("%dclear", info->cpeStageId));
        settings.setBool(kRetentionSent, true);
    }
    const int cleared = stages->getStageCount(StageManager::Cleared);
    if (cleared == info->tenjinStageId) {
        const std::string key = Utility::format("level_start_%d", cleared);
        if (!settings.getBool(key, false)) {
            NativeManager::sendEventToTenjin("level_start_", std::to_string(cleared));
            settings.setBool(key, true);
        }
    }

    std::weak_ptr<qm::Node> clearWeak = clearLayer ? clearLayer->getSharedPtr() : nullptr;
    passInterstitialGate([this, clearWeak] {
        auto clear = clearWeak.lock();
        // As with the miss layer: a second press waiting on the same interstitial moves once.
        if (!clear || clear->getParent() != this) return;
        clear->removeFromParent();
        const StageManager::SectionData section = stageData.getSectionData(currentSection);
        auto sheet = NextLayer::create(section, stageData.group);
        if (!sheet) return;
        sheet->shareCallback = [this, section] { shareResult(section); };
        sheet->nextCallback = [this] { advance(); };
        sheet->listCallback = [this] { backToStageList(stageData.group); };
        centreAndAdd(sheet);
    });
}

void Play::shareResult(const StageManager::SectionData& section) {
    const std::string text = Utility::format(Localize::getString("share_text_clear"),
                                             stageData.stageName, std::string()) +
                             AppInfo::getInstance()->shareLink;
    // The shared picture is the group-less copy of the section's answer picture. (Filling
    // the pattern with the explanation text, as once intended, never named a file.) The name
    // comes from the downloaded document and the path goes to the host to be attached: a name
    // that could leave the asset folders is not looked up at all.
    std::string imagePath;
    if (ContentPaths::isSafeName(section.answerImage)) {
        imagePath = qm::Engine::get().files().resolve(
            Utility::format(Localize::getImagePath("answer/%s"), section.answerImage));
    } else if (!section.answerImage.empty()) {
        qm::Log::info("refused share image name from the stage data: " + section.answerImage);
    }
    NativeManager::shareTwitter(text, imagePath, nullptr);
}

void Play::advance() {
    const StageManager::SectionData section = stageData.getSectionData(currentSection);
    if (section.endScript.empty()) {
        goToNextSection();
        return;
    }
    auto text = ContinueTextLayer::create(stageData.stageId, section, "");
    if (!text) {
        goToNextSection();
        return;
    }
    text->finishCallback = [this] { goToNextSection(); };
    centreAndAdd(text);
}

void Play::goToNextSection() {
    auto next = nextStage();
    // After the last section of the last stage there is nothing to set up: back to the list.
    if (!sectionExists(next["stage"], next["section"])) {
        backToStageList(stageData.group);
        return;
    }
    setIllust(next["stage"], next["section"], false);
    setProgress(next["section"]);
}

namespace {

// Ids come from the document and may be the largest int: one more wraps round (defined for
// unsigned arithmetic) instead of overflowing, and names a section that is not there.
int plusOne(int id) {
    return static_cast<int>(static_cast<unsigned>(id) + 1u);
}

}  // namespace

std::map<std::string, int> Play::nextStage() {
    const int nextSection = plusOne(currentSection);
    for (const auto& section : stageData.sections)
        if (section.sectionId == nextSection)
            return {{"stage", stageData.stageId}, {"section", nextSection}};
    return {{"stage", plusOne(stageData.stageId)}, {"section", 1}};
}

void Play::resultAdStep() {
    auto* game = GameManager::getInstance();
    const auto* info = AppInfo::getInstance();
    game->trapCounter += 1;
    if (game->trapCounter < info->trapCount) return;
    if (info->trapOn) {
        // Nothing cancels the wait but leaving the scene: the trap lands on top of whatever is
        // on screen by then.
        runAction(qm::Sequence::create({qm::Wait::create(trapDelay), qm::CallFunc::create([this] {
                                            auto trap = TrapAd::create();
                                            if (!trap) return;
                                            centreAndAdd(trap);
                                        })}));
    }
    game->trapCounter = 0;
}

void Play::passInterstitialGate(std::function<void()> action) {
    auto* game = GameManager::getInstance();
    game->interstitialCounter += 1;
    if (game->interstitialCounter < AppInfo::getInstance()->interstitialCount) {
        action();
        return;
    }
    auto self = weakSelf();
    listenForHost(HostEvents::kInterstitialClosed, [self, action] {
        events().removeCustomListeners(HostEvents::kInterstitialClosed);
        qm::Engine::get().scheduler().runOnGameThread([self, action] {
            if (stillPlaying(self)) action();
        });
    });
    NativeManager::hideRectangle(NativeManager::Trap);
    NativeManager::showInterstitial();
    game->interstitialCounter = 0;
}
