// The stages of one series: back to the series list, the cleared counter and the stage panel.
#include "menus/StageSelect.hpp"

#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "menus/StageSelectLayer.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"
#include "util/Navigator.hpp"
#include "util/Utility.hpp"

// Builds the screen for one series: a background whose picture is picked by the series number,
// with the back button, the cleared counter and the stage panel as its children. The panel is made
// last, because it is attached to the background. A press on the back button or a picked stage
// leaves through Navigator, so the screen keeps no navigation state of its own. If init fails the
// result is null.
std::shared_ptr<StageSelect> StageSelect::create(int series) {
    auto layer = std::make_shared<StageSelect>();
    return layer->init(series) ? layer : nullptr;
}

qm::ScenePtr StageSelect::createScene(int series) {
    auto scene = qm::Scene::create();
    // When the layer can't be built, the caller still gets a scene, just without a main layer.
    if (auto layer = create(series)) scene->addChild(layer, 0, "main_layer");
    return scene;
}

bool StageSelect::init(int series) {
    if (!ReachabilityScene::init()) return false;

    const auto size = getContentSize();
    background_ = qm::Sprite::create(GroupImage::path("%d/stage/bg.png", series));
    background_->setPosition(size.width / 2, size.height / 2);
    addChild(background_);

    auto back = qm::ImageButton::create(GroupImage::path("%d/stage/btn_back.png", series));
    const auto backSize = back->getContentSize();
    back->setPosition(backSize.width / 2 + 15, size.height - backSize.height / 2 - 10);
    back->addTouchEventListener([](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
        if (event != qm::ImageButton::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        Navigator::get().toSeriesList(Navigator::Place::StageList);
    });
    background_->addChild(back);

    auto* stages = StageManager::getInstance();
    const std::string progress =
        Utility::format("%d/%d", stages->getStageCount(StageManager::Cleared, series),
                        stages->getAllStageCount(series));
    auto counter = Utility::createCustomLabel(progress, 32, 200, qm::Color4B{0, 0, 0, 255});
    counter->setHorizontalAlignment(qm::TextHAlign::Center);
    // Measured from the top edge: the label's upper side ends up 35 below it, whatever height the
    // text has.
    counter->setPosition(size.width / 2 + 5,
                         size.height - counter->getContentSize().height / 2 - 35);
    background_->addChild(counter);

    setStageLayer(series);
    return true;
}

void StageSelect::setStageLayer(int series) {
    stageLayer_ = StageSelectLayer::create(series);
    // Without a panel the screen still opens with its back button and counter, since init doesn't
    // look at the outcome.
    if (!stageLayer_) return;
    stageLayer_->setPosition(0, 100);
    background_->addChild(stageLayer_);
    stageLayer_->onSelectStage = [](int stageId, int sectionId) {
        Navigator::get().toSection(Navigator::Place::StageList, stageId, sectionId);
    };
}
