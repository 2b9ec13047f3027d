// Empty bodies for play operations whose real ones have not landed yet. Each one is deleted
// here in the same commit that adds its real body.
#include "play/Play.hpp"

#include "engine/Node.hpp"
#include "engine/Sprite.hpp"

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

// The frame, until Play.cpp lands.
qm::ScenePtr Play::createScene(int stageId, int sectionId) {
    auto scene = qm::Scene::create();
    if (auto layer = create(stageId, sectionId)) scene->addChild(layer, 0, "main_layer");
    return scene;
}
std::shared_ptr<Play> Play::create(int stageId, int sectionId) {
    auto layer = std::make_shared<Play>();
    return layer->init(stageId, sectionId) ? layer : nullptr;
}
Play::~Play() = default;
bool Play::init(int, int) {
    return ReachabilityScene::init();
}
std::shared_ptr<qm::Sprite> Play::createHeader() {
    return nullptr;
}
void Play::setIllust(int, int, bool) {}
void Play::setProgress(int) {}
void Play::progressAnimation(int) {}
void Play::resetProgress() {}
std::string Play::groupImage(const std::string& pattern) const {
    return pattern;
}
void Play::answeredRight(int) {}
