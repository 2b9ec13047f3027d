// The first menu after the title: one banner per story series and a back button.
#include "menus/SeriesSelect.hpp"

#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "host/NativeManager.hpp"
#include "menus/SeriesSelectLayer.hpp"
#include "util/Localize.hpp"
#include "util/Navigator.hpp"

// Builds the series menu and routes its taps. init assembles a background carrying the back button
// and the list, but the banners appear only when onEnter calls resetScroll, so init must have
// succeeded first. A banner tap returns through selectCallback to selectSeries, which asks
// StageManager where to resume and leaves the scene change to Navigator.
std::shared_ptr<SeriesSelect> SeriesSelect::create() {
    auto layer = std::make_shared<SeriesSelect>();
    return layer->init() ? layer : nullptr;
}

qm::ScenePtr SeriesSelect::createScene() {
    auto scene = qm::Scene::create();
    // When the layer can't be built the scene is still returned, only empty, so a null check won't
    // reveal it.
    if (auto layer = create()) scene->addChild(layer, 0, "main_layer");
    return scene;
}

bool SeriesSelect::init() {
    if (!ReachabilityScene::init()) return false;

    const auto size = getContentSize();
    background_ = qm::Sprite::create(Localize::getImagePath("series/bg_stage.png"));
    background_->setPosition(size.width / 2, size.height / 2);
    addChild(background_);
    const auto bgSize = background_->getContentSize();

    backButton_ = qm::ImageButton::create(Localize::getImagePath("series/btn_back.png"));
    const auto backSize = backButton_->getContentSize();
    backButton_->setPosition(backSize.width / 2 + 15, bgSize.height - backSize.height / 2 - 10);
    backButton_->addTouchEventListener([this](qm::ImageButton*, qm::ImageButton::TouchEvent e) {
        if (e != qm::ImageButton::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        // Read at press time, so reassigning backAction_ redirects the button without a new
        // listener.
        if (backAction_) backAction_();
    });
    background_->addChild(backButton_);

    backAction_ = [] { Navigator::get().toTitle(Navigator::Place::SeriesList); };

    list_ = SeriesSelectLayer::create(background_);
    // Placed by its centre: the list is 900 tall, so y is 450 + 100 = 550 and its lower edge sits
    // 100 above the background's bottom.
    list_->setPosition(bgSize.width / 2, list_->getContentSize().height / 2 + 100);
    list_->selectCallback = [this](int series) { selectSeries(series); };
    background_->addChild(list_);
    return true;
}

void SeriesSelect::onEnter() {
    ReachabilityScene::onEnter();
    list_->resetScroll();
    backView();
}

void SeriesSelect::backView() {
    NativeManager::sendScreen("ステージ選択");
    backAction_ = [] { Navigator::get().toTitle(Navigator::Place::SeriesList); };
}

void SeriesSelect::selectSeries(int series) {
    const auto resume = StageManager::getInstance()->getAdvancedSectionData(series);
    auto& navigator = Navigator::get();
    // -1 stands for no section to resume; any other id skips the stage list.
    if (resume.sectionId == -1) {
        // A finished series is replayed stage by stage.
        navigator.toStageList(Navigator::Place::SeriesList, series);
        return;
    }
    navigator.toSection(Navigator::Place::SeriesList, resume.stageId, resume.sectionId);
}
