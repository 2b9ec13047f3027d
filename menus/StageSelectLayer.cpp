// The stage panel: a scrolling two-column grid with one cell per stage of a series.
#include "menus/StageSelectLayer.hpp"

#include <cmath>
#include <cstdlib>

#include "content/StageManager.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ClippingNode.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"

namespace {

// Lays out one cell for each stage of a series but the last inside a scrolling container, and
// turns taps on cells into a stage id and a section for the owner's callback. The container lives
// in the scroll view, so cell positions are in container space while the visible window is the
// scroll view's. A touch picks a cell when it goes down, loses it when it drags or is cancelled,
// and reports it when it goes up. The cell's tag carries the stage id between these steps.
constexpr float kPanelWidth = 640;
constexpr float kPanelHeight = 800;
constexpr float kMargin = 30;
constexpr float kRowGap = 25;

// Made at its width and alignment at once: each change after would lay the text out again,
// twice per label for a list of thousands.
std::shared_ptr<qm::Label> plateLabel(const std::string& text, const std::string& font,
                                      float width) {
    auto label = qm::Label::create(text, font, 22, qm::Size(width, 0), qm::TextHAlign::Center,
                                   qm::TextVAlign::Top);
    if (label) label->setTextColor(qm::Color4B{255, 255, 255, 255});
    return label;
}

}  // namespace

std::shared_ptr<StageSelectLayer> StageSelectLayer::create(int series) {
    auto layer = std::make_shared<StageSelectLayer>();
    return layer->init(series) ? layer : nullptr;
}

bool StageSelectLayer::init(int series) {
    // Transparent: only its cells show.
    if (!initWithColor(qm::Color4B{255, 0, 0, 0}, kPanelWidth, kPanelHeight)) return false;

    auto* stages = StageManager::getInstance();
    const auto list = stages->getStageDataByGroup(series);
    const int count = static_cast<int>(list.size());
    // The series' last stage (its epilogue) is reached from the play scene, not from here.
    const int cells = count - 1;

    // Only measured, never added to the tree. The gap and the container's height come from this
    // picture, while the cells are placed by the size of their frame picture, so the two must be
    // equally large for the columns to keep their margins.
    auto templateCell = qm::Sprite::create(GroupImage::path("%d/stage/stage_base.png", series));
    const float bw = templateCell->getContentSize().width;
    const float bh = templateCell->getContentSize().height;

    // Rounds up, so an odd last cell gets its own row: 7 cells make (7 + 1) / 2 = 4 rows. An empty
    // list gives cells = -1, which must not reach the division.
    const int rows = cells > 0 ? (cells + 1) / 2 : 0;
    const float gap = kPanelWidth - 2 * kMargin - 2 * bw;
    // The rows and the gaps between them, plus 130 and one more cell height of empty space under
    // the last row. With 4 rows of height 200 that is 75 + 800 + 130 + 200 = 1205.
    const float containerHeight = kRowGap * (rows - 1) + bh * rows + 30 + 100 + bh;

    // The width adds up to kPanelWidth again, because the gap is what the cells and margins leave
    // over.
    container = qm::LayerColor::create(qm::Color4B{0, 0, 0, 0}, gap + 2 * bw + 2 * kMargin,
                                       containerHeight);
    container->setPosition(0, 0);

    scrollView_ = qm::ScrollView::create();
    scrollView_->setDirection(qm::ScrollView::Direction::Vertical);
    scrollView_->setContentSize(getContentSize());
    scrollView_->setPosition(0, 0);
    scrollView_->setInnerContainerSize(container->getContentSize());
    scrollView_->getInnerContainer()->addChild(container);

    // Every cell shares these, so they are looked up once rather than per cell.
    const std::string framePath = GroupImage::path("%d/stage/stage_frame_open.png", series);
    const std::string maskPath = GroupImage::path("%d/stage/mask.png", series);
    const std::string clearPath = GroupImage::path("%d/stage/stage_frame_clear.png", series);
    const std::string lockPath = GroupImage::path("%d/stage/stage_frame_lock.png", series);
    const std::string platePath = GroupImage::path("%d/stage/stage_base_num.png", series);
    const std::string font = Localize::getString("font");
    // The count can be -1 here, which would turn into a huge size when passed to reserve.
    if (cells > 0) {
        stageCells.reserve(cells);
        container->reserveChildren(cells);
    }

    // Runs over count rather than cells, so that a series with a single stage still gets that
    // stage opened before the loop breaks off.
    for (int i = 0; i < count; ++i) {
        const auto& stage = list[i];
        // Showing a series' panel always makes its first stage playable.
        if (i == 0 && stages->getSectionStatus(stage.stageId, 1) == StageManager::Locked)
            stages->setSectionStatus(stage.stageId, 1, StageManager::Open);
        if (i == count - 1) break;

        auto cell = qm::Sprite::create(framePath);
        const float cw = cell->getContentSize().width;
        const float ch = cell->getContentSize().height;
        // Even indexes go left, odd ones right, and rows fill from the top down. With cells of 280
        // by 200 the gap is 20, so index 3 lands at x = 140 + 30 + 300 = 470, its right edge at
        // 610, and y = containerHeight - 100 - 225.
        cell->setPosition(cw / 2 + kMargin + (gap + cw) * (i % 2),
                          containerHeight - ch / 2 - (ch + kRowGap) * (i / 2));
        container->addChild(cell, 99);
        // The touch handlers read the stage id back from the tag, so it has to stay the stage id
        // and not the cell's index.
        cell->setTag(stage.stageId);

        std::string illust = stage.illust;
        // A stage without its own picture borrows the question image of its first section. If that
        // is empty too, the cell goes without a picture.
        if (illust.empty() && !stage.sections.empty())
            illust = stage.sections.front().questionImage;
        if (!illust.empty()) {
            auto picture = qm::Sprite::create(GroupImage::named("%d/illust/%s", series, illust));
            picture->setScale(1.0f);
            auto clip = qm::ClippingNode::create(qm::Sprite::create(maskPath));
            clip->setInverted(false);
            clip->setAlphaThreshold(0);
            clip->setPosition(cw / 2, ch / 2);
            clip->setScale(1.0f);
            clip->addChild(picture);
            // The negative order keeps the picture beneath the lock, the clear mark and the plate.
            cell->addChild(clip, -1);
        }

        // Read after the first stage may have been opened above, so its cell reflects that change.
        switch (stages->getStageStatus(stage.stageId)) {
            case StageManager::Cleared: {
                auto mark = qm::Sprite::create(clearPath);
                const auto markSize = mark->getContentSize();
                mark->setPosition(markSize.width / 2, ch - markSize.height / 2);
                cell->addChild(mark);
                break;
            }
            case StageManager::Locked: {
                auto lock = qm::Sprite::create(lockPath);
                lock->setPosition(cw / 2, ch / 2);
                cell->addChild(lock);
                break;
            }
            case StageManager::Open:
                break;
        }

        auto plate = qm::Sprite::create(platePath);
        const float pw = plate->getContentSize().width;
        const float ph = plate->getContentSize().height;
        plate->setPosition(pw / 2 + 2, ch - ph / 2 - 2);
        cell->addChild(plate);

        // The second series counts its stages on from 22; its cells start again at 1.
        const int shownNumber = stage.stageId < 22 ? stage.stageId : stage.stageId - 21;
        auto number = plateLabel(std::to_string(shownNumber), font, 30);
        number->setPosition(number->getContentSize().width / 2 + 15, ph / 2);
        plate->addChild(number);

        // 50 narrower than the plate and centred 10 to the right, which leaves room for the number
        // at the left end.
        auto name = plateLabel(stage.stageName, font, pw - 50);
        name->setPosition(pw / 2 + 10, ph / 2);
        plate->addChild(name);

        // This list also shares ownership of the cells, which keeps the raw selectedCell pointer
        // valid while the layer lives.
        stageCells.push_back(cell);
    }

    addChild(scrollView_);

    spawn();
    auto listener = qm::TouchListener::create();
    // Touches are passed on even when a cell takes them, so a drag that starts on a cell can still
    // scroll the grid.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const qm::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const qm::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const qm::Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const qm::Touch&) { selectedCell = nullptr; };
    qm::Engine::get().events().addTouchListener(listener, container.get());
    return true;
}

// Each cell drops to nothing at once, grows to 1.1 in 0.2 seconds and settles at its normal size
// in another 0.1. It works on stageCells, so init calls it after the grid is filled.
void StageSelectLayer::spawn() {
    for (const auto& cell : stageCells) {
        cell->runAction(
            qm::Sequence::create({qm::ScaleTo::create(0, 0), qm::ScaleTo::create(0.2, 1.1f),
                                  qm::ScaleTo::create(0.1, 1.0f)}));
    }
}

bool StageSelectLayer::onTouchBegan(const qm::Touch& touch) {
    // Cells' bounding boxes are in container space, which moves with the scrolling, so the touch
    // is converted before it is compared.
    const qm::Vec2 location = container->convertToNodeSpace(touch.getLocation());
    const auto& size = container->getContentSize();
    if (location.x < 0 || location.y < 0 || location.x > size.width || location.y > size.height)
        return false;
    // Cells scrolled out of the panel's view are hidden by its clipping; they take no taps.
    const qm::Vec2 inView = scrollView_->convertToNodeSpace(touch.getLocation());
    const auto& view = scrollView_->getContentSize();
    if (inView.x < 0 || inView.y < 0 || inView.x > view.width || inView.y > view.height)
        return false;

    auto* stages = StageManager::getInstance();
    for (const auto& cell : stageCells) {
        if (!cell->getBoundingBox().containsPoint(location)) continue;
        touchStart = touch.getLocation();
        if (stages->getStageStatus(cell->getTag()) != StageManager::Locked) {
            selectedCell = cell.get();
            // Touching an unlocked stage ends the run of locked taps; a touch that hits no cell
            // leaves the count as it is.
            lockedTapCount = 0;
            return true;
        }
        selectedCell = nullptr;
        // A long run of taps on locked stages opens the one that the last tap hits.
        const bool enough = lockedTapCount >= kLockedTapsToOpen;
        // The test above uses the count before this step: the first 99 locked taps raise it from 0
        // to 99, and the 100th finds 99 and selects its cell. Taps are counted when the finger
        // goes down.
        ++lockedTapCount;
        if (enough) {
            selectedCell = cell.get();
            lockedTapCount = 0;
            return true;
        }
        // Cells do not overlap, so no other cell can hold the point.
    }
    return false;
}

void StageSelectLayer::onTouchMoved(const qm::Touch& touch) {
    const qm::Vec2 now = touch.getLocation();
    // Moving exactly 50 still counts as a tap. Once dropped, the selection doesn't return when the
    // finger moves back.
    if (std::abs(now.y - touchStart.y) > kTapSlop || std::abs(now.x - touchStart.x) > kTapSlop)
        selectedCell = nullptr;
}

void StageSelectLayer::onTouchEnded(const qm::Touch&) {
    if (!selectedCell) return;
    const int stageId = selectedCell->getTag();
    const int section = StageManager::getInstance()->getNextSection(stageId);
    // The id and section are already in locals and the selection is cleared before the callback,
    // so no member is used after it, when the scene may be on its way out.
    selectedCell = nullptr;
    if (onSelectStage) onSelectStage(stageId, section);
}
