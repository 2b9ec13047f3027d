// The play scene: one stage played section by section, its header, progress row and flows.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/StageManager.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/Scene.hpp"
#include "host/ReachabilityScene.hpp"

namespace qm {
class ImageButton;
class Label;
class Node;
class Sprite;
}  // namespace qm
class IllustSprite;

// Lives on the game thread from createScene until the running scene is replaced. The node
// references below belong to the node tree; Play keeps them to reach the nodes again.
class Play : public ReachabilityScene {
public:
    static qm::ScenePtr createScene(int stageId, int sectionId);
    // Null when the layer could not be built.
    static std::shared_ptr<Play> create(int stageId, int sectionId);
    ~Play() override;

    bool init(int stageId, int sectionId);

    // The frame, in Play.cpp.
    // The header bar with the counter and the four buttons, not yet placed.
    std::shared_ptr<qm::Sprite> createHeader();
    // Sets up one section: illustration, answer callback, question layer, review request.
    void setIllust(int stageId, int sectionId, bool retry);
    // Rebuilds the marker row for stageData and highlights `sectionId`.
    void setProgress(int sectionId);
    // Every marker off, then `sectionId` on and pulsing.
    void progressAnimation(int sectionId);
    void resetProgress();

    // The answer flow, in PlayFlow.cpp.
    // Flags in order: show the case card, skip the script, start in question mode.
    void openQuestion(bool showCaseCard, bool skipScript, bool questionMode);
    void openMiss();
    void openRetry(qm::Node* missLayer);
    void showVideoFromRetry(qm::Node* retryLayer);
    void openClear();
    void openNext(qm::Node* clearLayer);
    // {"stage": id, "section": id} of the section after currentSection.
    std::map<std::string, int> nextStage();

    // Hints, settings and the review request, in PlayOffers.cpp.
    void openHintDialog();
    void openHint();
    void showMovie();
    void openConfig();
    // `review` may be empty; it runs when the player chooses to write a review.
    void showReviewDialog(std::string message, std::function<void()> review);

    // The frame's data.
    std::array<std::shared_ptr<qm::Sprite>, 5> markerSlots;
    // The marker of section n is element n - 1.
    std::vector<std::shared_ptr<qm::Sprite>> progressMarkers;
    // The current section's illustration when it is a tap question, else null.
    std::shared_ptr<IllustSprite> illustSprite;
    // The current section's illustration when it is a choice question.
    std::shared_ptr<IllustSprite> choiceIllustSprite;
    StageManager::StageData stageData;
    std::shared_ptr<qm::Sprite> background;
    std::shared_ptr<qm::Sprite> header;
    std::shared_ptr<qm::Label> progressLabel;
    int currentSection = 0;
    int totalCount = 0;
    int clearedCount = 0;
    std::shared_ptr<qm::ImageButton> backButton;
    std::shared_ptr<qm::ImageButton> configButton;
    std::shared_ptr<qm::ImageButton> questionButton;
    std::shared_ptr<qm::ImageButton> hintButton;
    // Seconds; the remote "trap_time" as it was when the scene was made.
    float trapDelay = 0;

private:
    using ReachabilityScene::init;

    // Height above the bottom edge at which the host shows its rectangle ads.
    static constexpr float kRectangleY = 20;

    // Image path for a pattern with one "%d" filled with the stage's group.
    std::string groupImage(const std::string& pattern) const;
    // A right answer: an epilogue (StageManager::endsTheStory) goes back to the series list.
    void answeredRight(int stageId);

    // Once the scene has begun to leave (its fade out), nothing it asked for may act any more:
    // the host's answers it waits for are no longer heard.
    void onExit() override;

    // --- answer flow (PlayFlow.cpp) ---
    // Host answers and deferred steps hold the layer weakly: they may come after the scene
    // has gone.
    std::weak_ptr<Play> weakSelf();
    // The layer behind `self` while it is in the running scene; null once it has gone or has
    // begun to leave, and a late answer or deferred step then does nothing.
    static std::shared_ptr<Play> stillPlaying(const std::weak_ptr<Play>& self);
    // Waits for a host answer by its event name, on this layer's behalf: a listener still
    // waiting when the scene leaves is dropped, so it cannot take (and remove, by name) the
    // answer to a later scene's request.
    void listenForHost(const std::string& name, std::function<void()> fn);
    // Asks the host's yes/no dialog (buttons from the string tables unless named); `onYes`
    // runs (with the layer, if it is still there) only on the positive answer.
    void confirmThen(const std::string& message, std::function<void(Play&)> onYes);
    void confirmThen(const std::string& message, const std::string& yes, const std::string& no,
                     std::function<void(Play&)> onYes);
    // Plays the host's reward video; `onWatched` runs (with the layer, if it is still there)
    // only when it was watched to the end.
    void watchVideoThen(std::function<void(Play&)> onWatched);
    // Result layers and popups sit at the play layer's centre, above everything so far.
    void centreAndAdd(const std::shared_ptr<qm::Node>& layer);
    // After a result layer has opened: every "trap_count"-th one drops the trap later.
    void resultAdStep();
    // Every "interstitial_count"-th move to the retry or next layer waits for an interstitial
    // to be closed before `action` runs.
    void passInterstitialGate(std::function<void()> action);
    // The answer sheet's next button: the end text if the section has one, then on.
    void advance();
    void goToNextSection();
    void shareResult(const StageManager::SectionData& section);

    // --- hints, settings and review (PlayOffers.cpp) ---
    // The hint dialog's see button: a bonus hint, or the questionnaire, video or share offer.
    void offerHint();
    // Shares the stage's picture; the hint opens once the host has taken the share.
    void shareForHint();
    // openHint on the next frame, if the layer is still there by then.
    void openHintLater();
    // Full path of the stage's picture, for sharing.
    std::string shareImagePath() const;

    std::vector<qm::EventDispatcher::ListenerId> hostListeners_;
};
