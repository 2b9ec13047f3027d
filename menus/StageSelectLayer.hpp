// The stage panel: a scrolling two-column grid with one cell per stage of a series.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vec2.hpp"
#include "engine/nodes/LayerColor.hpp"

namespace qm {
class ScrollView;
class Sprite;
struct Touch;
}  // namespace qm

class StageSelectLayer : public qm::LayerColor {
public:
    // How far a finger may move before a touch on a cell counts as a scroll.
    static constexpr float kTapSlop = 50;
    // Taps on locked stages in a row after which the next one opens the stage it hits.
    static constexpr int kLockedTapsToOpen = 99;

    static std::shared_ptr<StageSelectLayer> create(int series);

    bool init(int series);
    // Pops every cell in.
    void spawn();

    // Called with (stage id, section to start at) once per completed tap on an unlocked cell.
    // Set by the owner right after create, before the first touch.
    std::function<void(int, int)> onSelectStage;

    const std::vector<std::shared_ptr<qm::Sprite>>& getStageCells() const { return stageCells; }
    qm::LayerColor* getContainer() const { return container.get(); }
    qm::ScrollView* getScrollView() const { return scrollView_.get(); }
    int getLockedTapCount() const { return lockedTapCount; }

private:
    using qm::LayerColor::init;

    bool onTouchBegan(const qm::Touch& touch);
    void onTouchMoved(const qm::Touch& touch);
    void onTouchEnded(const qm::Touch& touch);

    std::shared_ptr<qm::LayerColor> container;
    std::vector<std::shared_ptr<qm::Sprite>> stageCells;
    int lockedTapCount = 0;
    // Where the finger went down, on the screen: a drag is measured there, since the grid
    // itself moves under the finger while it scrolls.
    qm::Vec2 touchStart;
    qm::Sprite* selectedCell = nullptr;
    std::shared_ptr<qm::ScrollView> scrollView_;
};
