// The title: start button to the series list, privacy button, and a hidden trigger.
#include "app/Top.hpp"

#include "content/AppInfo.hpp"
#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "host/NativeManager.hpp"
#include "util/Localize.hpp"
#include "util/Navigator.hpp"

// Builds the title layer: create() hands back a layer only when init() succeeds, and createScene()
// puts it into a new scene. init() starts the music, reports the screen to the host, hangs both
// buttons on the background picture and registers a listener for the remaining touches. The start
// button leaves through the Navigator, while enough counted touches lead to StageManager clearing
// stages.
std::shared_ptr<Top> Top::create() {
    auto layer = std::make_shared<Top>();
    return layer->init() ? layer : nullptr;
}

qm::ScenePtr Top::createScene() {
    auto scene = qm::Scene::create();
    // If init() fails, the scene still comes back without a layer, so callers get an empty scene
    // rather than null.
    if (auto layer = create()) scene->addChild(layer, 0, "main_layer");
    return scene;
}

Top::~Top() = default;

bool Top::init() {
    if (!ReachabilityScene::init()) return false;

    SoundManager::getInstance()->playBgm();
    NativeManager::sendScreen("トップ");

    const auto size = getContentSize();
    auto background = qm::Sprite::create(Localize::getImagePath("top/bg.png"));
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    // Both buttons are children of the picture, so they are placed by its size, not the layer's.
    const auto bgSize = background->getContentSize();

    auto start = qm::ImageButton::create(Localize::getImagePath("top/btn_start.png"));
    // Half the height is added because the position is the button's centre: one 100 high goes to y
    // 250, its lower edge at 200.
    start->setPosition(bgSize.width / 2, start->getContentSize().height / 2 + 200);
    start->addTouchEventListener([](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
        if (event != qm::ImageButton::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::TapStart);
        Navigator::get().toSeriesList(Navigator::Place::Title);
    });
    background->addChild(start);

    auto privacy = qm::ImageButton::create(Localize::getImagePath("top/btn_privacy.png"));
    const auto privacySize = privacy->getContentSize();
    privacy->setScale(1.0f);
    // In a picture 640 wide, a button 100 wide is centred at x 575, which leaves 15 to the right
    // edge.
    privacy->setPosition(bgSize.width - privacySize.width / 2 - 15,
                         bgSize.height - privacySize.height / 2 - 15);
    privacy->addTouchEventListener([](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
        if (event != qm::ImageButton::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        NativeManager::openURL(Localize::getString("privacy_url"));
    });
    background->addChild(privacy, 100);

    // The buttons are drawn above this layer and swallow their own touches, so only touches
    // elsewhere on the screen reach this count.
    auto listener = qm::TouchListener::create();
    listener->setSwallowTouches(true);
    // The callback holds a bare pointer to the layer, so the listener must not outlive it.
    listener->onTouchBegan = [this](const qm::Touch&) {
        ++touchCount_;
        // Testing for equality makes this fire once per layer; touch 41 and later are only
        // counted.
        if (touchCount_ == kTriggerTouch) {
            SoundManager::getInstance()->playSe(SoundManager::CorrectAnswer);
            // Checked before subtracting: the smallest int from the document would wrap
            // round to the largest and clear every section.
            const int mark = AppInfo::getInstance()->cpeStageId;
            // A mark of 5 passes 4; with 1 or less only the sound plays.
            if (mark > 1) StageManager::getInstance()->debug_clearStage(mark - 1);
        }
        return true;
    };
    qm::Engine::get().events().addTouchListener(listener, this);
    return true;
}
