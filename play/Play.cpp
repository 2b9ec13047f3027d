// The play scene's frame: background, header with counter and buttons, the marker row, and the
// set-up of each section.
#include "play/Play.hpp"

#include <algorithm>

#include "content/AppInfo.hpp"
#include "content/GameManager.hpp"
#include "content/SoundManager.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "host/NativeManager.hpp"
#include "layers/IllustSprite.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"
#include "util/Navigator.hpp"
#include "util/UtilColor.hpp"
#include "util/Utility.hpp"

namespace {
// The counter never shows more than this many cleared sections.
constexpr int kClearedCap = 80;
// setProgress has positions for one to five markers; a stage with more sections gets no marker row
// at all. markerSlots needs room for this many entries.
constexpr std::size_t kMaxMarkers = 5;

// `play` owns the header, so it outlives the button.
std::shared_ptr<qm::ImageButton> headerButton(const std::string& path, const Play* play,
                                              std::function<void()> action) {
    auto button = qm::ImageButton::create(path);
    button->addTouchEventListener(
        [play, action = std::move(action)](qm::ImageButton*, qm::ImageButton::TouchEvent e) {
            if (e != qm::ImageButton::TouchEvent::Ended) return;
            // A tap has been accepted and its verdict is half a second away: what the verdict
            // opens would land over a popup opened now, or after the scene has begun to leave.
            if (play->illustSprite && play->illustSprite->isVerdictPending()) return;
            // Comes after the verdict check, so a press that is dropped is also silent. In a
            // section with a trigger illustSprite is null and presses go straight through.
            SoundManager::getInstance()->playSe(SoundManager::Tap);
            action();
        });
    return button;
}
}  // namespace

qm::ScenePtr Play::createScene(int stageId, int sectionId) {
    auto scene = qm::Scene::create();
    // A failed create leaves an empty scene instead of a null one.
    if (auto layer = create(stageId, sectionId)) scene->addChild(layer, 0, "main_layer");
    return scene;
}

std::shared_ptr<Play> Play::create(int stageId, int sectionId) {
    auto layer = std::make_shared<Play>();
    return layer->init(stageId, sectionId) ? layer : nullptr;
}

Play::~Play() = default;

// The order matters. The stage data comes first because groupImage reads the series from it, then
// the background that holds everything else, then the header, whose label and total setIllust
// refreshes. setProgress comes last and uses the stage data and the background.
bool Play::init(int stageId, int sectionId) {
    if (!ReachabilityScene::init()) return false;
    trapDelay = AppInfo::getInstance()->trapTime;
    stageData = StageManager::getInstance()->getStageData(stageId);
    currentSection = sectionId;

    const qm::Size size = getContentSize();
    background = qm::Sprite::create(groupImage("%d/play/bg.png"));
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);

    header = createHeader();
    const qm::Size bg = background->getContentSize();
    header->setPosition(bg.width / 2, bg.height - header->getContentSize().height / 2);
    background->addChild(header);

    setIllust(stageId, sectionId, false);
    setProgress(sectionId);
    return true;
}

std::string Play::groupImage(const std::string& pattern) const {
    return GroupImage::path(pattern, stageData.group);
}

// Fills the header member and the label and button members as it goes, and returns the same
// header, which init then places and attaches.
std::shared_ptr<qm::Sprite> Play::createHeader() {
    header = qm::Sprite::create(groupImage("play/header_bg.png"));
    const qm::Size headerSize = header->getContentSize();
    auto* stages = StageManager::getInstance();
    // Always the first series' total, whichever series is played.
    totalCount = stages->getAllStageCount(0) - 1;
    // With 95 stages cleared the counter still shows 80.
    clearedCount =
        std::min(stages->getStageCount(StageManager::Cleared, stageData.group), kClearedCap);

    progressLabel = Utility::createCustomLabel(Utility::format("%d/%d", clearedCount, totalCount),
                                               40, getContentSize().width / 2,
                                               UtilColor::getColorForHex(0x444444, 255));
    progressLabel->setHorizontalAlignment(qm::TextHAlign::Center);
    progressLabel->setPosition(progressLabel->getContentSize().width / 2 + 20,
                               headerSize.height / 2);
    header->addChild(progressLabel);

    // The series is read when the button is pressed, not when it is made, so it follows whatever
    // stage setIllust has loaded since.
    backButton = headerButton(groupImage("%d/play/btn_back.png"), this, [this] {
        Navigator::get().toStageList(Navigator::Place::Section, stageData.group);
    });
    configButton =
        headerButton(groupImage("%d/play/btn_config.png"), this, [this] { openConfig(); });
    questionButton = headerButton(groupImage("%d/play/btn_question.png"), this,
                                  [this] { openQuestion(false, true, true); });
    hintButton =
        headerButton(groupImage("%d/play/btn_hint.png"), this, [this] { openHintDialog(); });

    const float y = headerSize.height - 50;
    const float backW = backButton->getContentSize().width;
    backButton->setPosition(backW / 2 + 10, y);
    const float configW = configButton->getContentSize().width;
    // The right-hand buttons are placed from the edge inwards, each from its neighbour's centre,
    // with 10 between them. On a header 640 wide with buttons 80 wide, config sits at 590,
    // question at 500 and hint at 410.
    const float configX = headerSize.width - configW / 2 - 10;
    configButton->setPosition(configX, y);
    const float questionW = questionButton->getContentSize().width;
    const float questionX = configX - configW / 2 - 10 - questionW / 2;
    questionButton->setPosition(questionX, y);
    const float hintW = hintButton->getContentSize().width;
    hintButton->setPosition(questionX - questionW / 2 - 10 - hintW / 2, y);
    for (const auto& button : {backButton, configButton, questionButton, hintButton})
        header->addChild(button);
    return header;
}

// Loads a section into the scene: refreshes the stage data and the counter, reports the screen,
// replaces illustSprite and opens the question. `retry` only changes how the question is opened.
// The marker row isn't touched; that is setProgress's part.
void Play::setIllust(int stageId, int sectionId, bool retry) {
    auto* stages = StageManager::getInstance();
    stageData = stages->getStageData(stageId);
    const StageManager::SectionData section = stageData.getSectionData(sectionId);

    checkNetwork();

    // Counted again on each call, since stages may have been cleared since the header was made.
    // The total stays as createHeader set it.
    clearedCount =
        std::min(stages->getStageCount(StageManager::Cleared, stageData.group), kClearedCap);
    if (progressLabel) progressLabel->setString(Utility::format("%d/%d", clearedCount, totalCount));

    NativeManager::sendScreen(Utility::format("ステージ%d_%d", stageId, sectionId));

    if (illustSprite) {
        illustSprite->removeFromParent();
        // Cleared as well as detached, because the header buttons look at this pointer for a
        // pending verdict and a section with a trigger doesn't set a new one.
        illustSprite.reset();
    }
    currentSection = sectionId;
    const float layerWidth = getContentSize().width;

    // A section with a trigger is answered by a number, which is compared with the correct id; the
    // others are answered by a tap that the sprite judges itself. Both end in openMiss or
    // answeredRight.
    if (section.trigger != 0) {
        choiceIllustSprite = IllustSprite::create(stageData.illust, section);
        // Copied out because the callback runs long after the local section is gone.
        const int correctId = section.correctId;
        choiceIllustSprite->choiceCallback = [this, correctId, stageId](int32_t number) {
            if (number != correctId) {
                openMiss();
            } else {
                answeredRight(stageId);
            }
        };
        choiceIllustSprite->setPosition(
            (layerWidth - choiceIllustSprite->getContentSize().width) / 2, 100);
        background->addChild(choiceIllustSprite);
    } else {
        illustSprite = IllustSprite::create(stageData.illust, section);
        // The callback is stored in the sprite itself. Capturing the shared pointer would make the
        // sprite own itself, and it would never be freed.
        IllustSprite* sprite = illustSprite.get();
        sprite->tapCallback = [this, sprite, stageId] {
            if (!sprite->answerCheck()) {
                openMiss();
            } else {
                answeredRight(stageId);
            }
        };
        // Half of the leftover width is the left edge, not the centre: a sprite 600 wide in a
        // layer of 640 starts at 20.
        sprite->setPosition((layerWidth - sprite->getContentSize().width) / 2, 130);
        background->addChild(illustSprite);
    }

    // A first showing passes true and false, a retry false and true; the third argument is false
    // in both cases, unlike a press on the header's question button.
    openQuestion(!retry, retry, false);

    if (GameManager::notWriteReview() && GameManager::reachedToThreshold())
        showReviewDialog(Localize::getString("review_fivestar_normal"), {});
}

void Play::answeredRight(int stageId) {
    // The epilogues end the story: straight back to the series, nothing recorded.
    if (StageManager::endsTheStory(stageId)) {
        Navigator::get().toSeriesList(Navigator::Place::Section);
        return;
    }
    openClear();
}

// Rebuilds the whole marker row from the current stage data, so it can be called again after the
// stage has changed. Stages with no sections or more than kMaxMarkers end up with an empty row.
void Play::setProgress(int sectionId) {
    for (const auto& marker : progressMarkers) marker->removeFromParent(true);
    progressMarkers.clear();
    // Slots beyond the new count stay empty, so none keeps a marker of the previous row.
    markerSlots = {};

    const std::size_t count = stageData.sections.size();
    if (count >= 1 && count <= kMaxMarkers) {
        const int group = stageData.group;
        const std::string offImage = groupImage("%d/play/question_stage_off.png");
        const qm::Size bg = background->getContentSize();
        const float c = bg.width / 2;
        // Series 1 gets nearly white digits, the others black ones.
        const uint8_t v = group == 1 ? 250 : 0;
        for (std::size_t k = 1; k <= count; ++k) {
            auto marker = qm::Sprite::create(offImage);
            const qm::Size size = marker->getContentSize();
            auto number = Utility::createCustomLabel(Utility::format("%d", k), 30, size.width,
                                                     qm::Color4B{v, v, v, 255});
            number->setHorizontalAlignment(qm::TextHAlign::Center);
            number->setVerticalAlignment(qm::TextVAlign::Center);
            number->setPosition(size.width / 2, size.height / 2);
            marker->addChild(number, 100);
            // Section numbers start at 1 and slots at 0, so section k is found at k - 1 in both
            // containers.
            markerSlots[k - 1] = marker;
            progressMarkers.push_back(marker);
        }

        // Gaps between neighbours: 4 for two and four markers, 2 for three, 3-2-2-3 for five.
        const float w = progressMarkers.front()->getContentSize().width;
        // Three marker heights and 5 below the top edge: markers 40 high on a background of 1136
        // are centred at 1011.
        const float y = bg.height - 3 * progressMarkers.front()->getContentSize().height - 5;
        std::vector<float> xs;
        // All positions are centres, spread evenly about the middle c. With c = 320 and w = 40,
        // four markers stand at 254, 298, 342 and 386, and five at 235, 278, 320, 362 and 405.
        switch (count) {
            case 1:
                xs = {c};
                break;
            case 2:
                xs = {c - w / 2 - 2, c + w / 2 + 2};
                break;
            case 3:
                xs = {c - w - 2, c, c + w + 2};
                break;
            case 4:
                xs = {c - 1.5f * w - 6, c - w / 2 - 2, c + w / 2 + 2, c + 1.5f * w + 6};
                break;
            // Only five can arrive here, because the check above has ruled out zero and anything
            // over kMaxMarkers. Raising that limit needs new positions here.
            default:
                xs = {c - 2 * w - 5, c - w - 2, c, c + w + 2, c + 2 * w + 5};
                break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            progressMarkers[i]->setPosition(xs[i], y);
            background->addChild(progressMarkers[i]);
        }
    }
    // Also called when no marker was made; the range check in there then returns early.
    progressAnimation(sectionId);
}

// Switches all markers off before lighting the current one, so at most one is lit.
void Play::progressAnimation(int sectionId) {
    resetProgress();
    // The size is cast to int so that a negative id isn't compared as a huge unsigned number. With
    // an empty row every id is turned away here.
    if (sectionId < 1 || sectionId > static_cast<int>(progressMarkers.size())) return;
    const auto& marker = progressMarkers[sectionId - 1];
    marker->setTexture(groupImage("%d/play/question_stage_on.png"));
    // Rests for 0.75 seconds, then shrinks, overshoots and returns in 0.2 seconds each, 1.35 in
    // all. The last step brings the scale back to 1, so the marker keeps its normal size.
    marker->runAction(
        qm::Sequence::create({qm::Wait::create(0.75), qm::ScaleTo::create(0.2, 0.75f),
                              qm::ScaleTo::create(0.2, 1.25f), qm::ScaleTo::create(0.2, 1.0f)}));
}

void Play::resetProgress() {
    // Changes only the picture; a marker's scale and any running action are left alone.
    for (const auto& marker : progressMarkers)
        marker->setTexture(groupImage("%d/play/question_stage_off.png"));
}
