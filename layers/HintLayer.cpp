// The hint of a section: a text in a popup, or a picture drawn over the stage's illustration.
#include "layers/HintLayer.hpp"

#include "content/SoundManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "util/ContentPaths.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

namespace {
constexpr qm::Color4B kBlack{0, 0, 0, 255};
// The picture hint's illustration sits a little above the centre, like the play screen's.
constexpr float kIllustRaise = 56;
constexpr float kPictureCloseDrop = 410;

// "illust/<name>" or "hint/<name>" for a name from the stage document; a name that could
// leave the asset folders becomes a path to no file, so the placeholder shows.
std::string documentImage(const std::string& folder, const std::string& name) {
    if (!ContentPaths::isSafeName(name)) {
        qm::Log::info("refused image name from the stage data: " + name);
        return Localize::getImagePath(folder + "refused-image-name");
    }
    return Localize::getImagePath(folder) + name;
}
}  // namespace

std::shared_ptr<HintLayer> HintLayer::create(StageManager::SectionData section, int stageId,
                                             int group) {
    auto layer = std::make_shared<HintLayer>();
    return layer->init(std::move(section), stageId, group) ? layer : nullptr;
}

bool HintLayer::isPictureHint(const std::string& hint) {
    return hint.find(".png") != std::string::npos;
}

bool HintLayer::init(StageManager::SectionData section, int stageId, int group) {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(qm::Color4B{0, 0, 0, 200}, visible.width, visible.height)) return false;
    setIgnoreAnchorPointForPosition(false);

    // A picture name that could leave the asset folders is not looked up: the player still
    // gets the hint, as its text.
    if (isPictureHint(section.hint) && ContentPaths::isSafeName(section.hint)) {
        buildPictureHint(section.hint, stageId);
    } else {
        if (isPictureHint(section.hint))
            qm::Log::info("refused hint picture name from the stage data: " + section.hint);
        buildTextHint(section.hint, group);
    }

    // Nothing under the hint may react while it is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}

void HintLayer::buildTextHint(const std::string& text, int group) {
    const qm::Size size = getContentSize();
    auto popup = qm::Sprite::create(Localize::getImagePath("popup/popup.png"));
    popup->setScale(1.0f);
    popup->setPosition(size.width / 2, size.height / 2);
    addChild(popup);
    const qm::Size box = popup->getContentSize();

    auto title =
        Utility::createCustomLabel(Localize::getString("hint"), 50, box.width - 20, kBlack);
    title->setHorizontalAlignment(qm::TextHAlign::Center);
    title->setPosition(box.width * 0.5f, box.height - title->getContentSize().height / 2 - 30);
    popup->addChild(title);

    auto body = Utility::createCustomLabel(text, 35, box.width - 80, kBlack);
    body->setLineHeight(40);
    body->setPosition(box.width / 2, box.height / 2);
    popup->addChild(body);

    auto close = qm::ImageButton::create(GroupImage::path("%d/popup/btn_close.png", group));
    close->setPosition(box.width * 0.5f, close->getContentSize().height / 2 + 30);
    closeOnTap(*close);
    popup->addChild(close);
}

void HintLayer::buildPictureHint(const std::string& picture, int stageId) {
    const qm::Size size = getContentSize();
    const StageManager::StageData stage = StageManager::getInstance()->getStageData(stageId);
    const qm::Vec2 centre(size.width * 0.5f, size.height * 0.5f + kIllustRaise);

    // The plain picture folder, without the series: the hint pictures are drawn to fit it.
    auto illust = qm::Sprite::create(documentImage("illust/", stage.illust));
    illust->setPosition(centre);
    addChild(illust);

    qm::Log::debug("hint:" + picture);
    auto hint = qm::Sprite::create(documentImage("hint/", picture));
    hint->setPosition(centre);
    addChild(hint);

    auto close = qm::ImageButton::create(Localize::getImagePath("result/clear/btn_close_off.png"),
                                         Localize::getImagePath("result/clear/btn_close_on.png"));
    close->setPosition(size.width * 0.5f, size.height * 0.5f - kPictureCloseDrop);
    closeOnTap(*close);
    addChild(close);
}

void HintLayer::closeOnTap(qm::ImageButton& button) {
    button.addTouchEventListener([this](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
        if (event != qm::ImageButton::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        removeFromParent();
    });
}
