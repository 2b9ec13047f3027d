// The first scene: one picture while the configuration document is fetched, then the title.
#include "app/Splash.hpp"

#include <filesystem>

#include "content/AppInfo.hpp"
#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "util/Localize.hpp"
#include "util/Navigator.hpp"
#include "util/Utility.hpp"

namespace {
// Height of the "loading" line drawn into splash.png (both languages).
constexpr float kLoadingLineY = 136;
}  // namespace

std::shared_ptr<Splash> Splash::create() {
    auto layer = std::make_shared<Splash>();
    return layer->init() ? layer : nullptr;
}

qm::ScenePtr Splash::createScene() {
    auto scene = qm::Scene::create();
    if (auto layer = create()) scene->addChild(layer, 0, "main_layer");
    return scene;
}

bool Splash::init() {
    if (!qm::Layer::init()) return false;

    const auto size = getContentSize();
    auto picture = qm::Sprite::create(Localize::getImagePath("splash.png"));
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);

    requestConfiguration();
    return true;
}

void Splash::requestConfiguration() {
    // The answer comes back on the game thread after a frame or more; by then the layer may
    // be gone (engine shutdown), so the callbacks hold it weakly.
    std::weak_ptr<Splash> weak = std::static_pointer_cast<Splash>(shared_from_this());
    AppInfo::getInstance()->initialize(
        Localize::getString("app_key"),
        [weak] {
            if (auto self = weak.lock())
                self->completeLaunch(AppInfo::getInstance()->takeReceivedDocument());
        },
        [weak] {
            if (auto self = weak.lock()) self->handleRequestFailure();
        });
}

void Splash::completeLaunch(std::optional<std::string> received) {
    if (leaving_) return;
    leaving_ = true;
    // The stages of the answer just received, or those saved at an earlier launch.
    if (received)
        StageManager::getInstance()->initStageDataFromText(*received);
    else
        StageManager::getInstance()->initialize();
    if (StageManager::getInstance()->stageList.empty()) {
        // A saved copy that parses but holds no stages would open a title with nothing to
        // play, launch after launch; the retry at least works once the server answers.
        qm::Log::info("the saved stage data has nothing to play; offering a retry");
        leaving_ = false;
        showRetry();
        return;
    }
    Navigator::get().toTitle(Navigator::Place::Splash);
}

void Splash::handleRequestFailure() {
    if (leaving_) return;
    const auto saved = qm::Engine::get().files().writableDir() + "data.json";
    std::error_code ec;
    if (std::filesystem::symlink_status(saved, ec).type() == std::filesystem::file_type::regular) {
        // Offline play: the settings keep their defaults, so no ad or questionnaire setting
        // is made up; the stages come from the copy saved at an earlier launch.
        qm::Log::info("configuration request failed; playing with the saved stage data");
        completeLaunch(std::nullopt);
        return;
    }
    qm::Log::info("configuration request failed and no saved stage data; offering a retry");
    showRetry();
}

void Splash::showRetry() {
    if (retryButton_) return;
    const auto size = getContentSize();

    auto label = Utility::createCustomLabel(Localize::getString("network_error"), 26, 600,
                                            qm::Color4B{255, 255, 255, 255});
    if (label) {
        label->setHorizontalAlignment(qm::TextHAlign::Center);
        label->setPosition(size.width / 2, 250);
        addChild(label, 10);
        errorLabel_ = label;
    }

    // The picture says "loading" near its foot; the button sits on that line so the screen
    // never shows both at once, and the line shows again while a retry is in flight.
    retryButton_ = qm::ImageButton::create(Localize::getImagePath("splash/btn_retry.png"));
    retryButton_->setPosition(size.width / 2, kLoadingLineY);
    retryButton_->addTouchEventListener(
        [this](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
            if (event != qm::ImageButton::TouchEvent::Ended) return;
            SoundManager::getInstance()->playSe(SoundManager::Tap);
            hideRetry();
            qm::Log::info("retrying the configuration request");
            requestConfiguration();
        });
    addChild(retryButton_, 10);
}

void Splash::hideRetry() {
    if (retryButton_) retryButton_->removeFromParent();
    if (errorLabel_) errorLabel_->removeFromParent();
    retryButton_.reset();
    errorLabel_.reset();
}
