// Empty bodies for play operations whose real ones have not landed yet. Each one is deleted
// here in the same commit that adds its real body.
#include "play/Play.hpp"

#include "engine/Node.hpp"

void Play::openQuestion(bool, bool, bool) {}
void Play::openMiss() {}
void Play::openRetry(qm::Node*) {}
void Play::showVideoFromRetry(qm::Node*) {}
void Play::openClear() {}
void Play::openNext(qm::Node*) {}
std::map<std::string, int> Play::nextStage() {
    return {{"stage", stageData.stageId + 1}, {"section", 1}};
}

void Play::openHintDialog() {}
void Play::openHint() {}
void Play::showMovie() {}
void Play::openConfig() {}
void Play::showReviewDialog(std::string, std::function<void()>) {}
