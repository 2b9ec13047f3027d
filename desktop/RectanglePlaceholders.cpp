// Rectangle and footer placeholders, sized like the real ad units in design space.
#include "desktop/RectanglePlaceholders.hpp"

#include "desktop/OverlayAdBox.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/nodes/LayerColor.hpp"

namespace {

// A 300 × 250 medium rectangle and a 50 high banner on a 360-point-wide phone, the most
// common Android width: 640 design points stand for 360 there.
constexpr float kPoint = 640.0f / 360.0f;
// With 16/9 design points to the point this comes to about 533 by 444, and about 89 for the
// footer's height.
constexpr float kRectWidth = 300 * kPoint;
constexpr float kRectHeight = 250 * kPoint;
constexpr float kFooterHeight = 50 * kPoint;

}  // namespace

// The footer is made once, hidden, and afterwards only switched on and off, while rectangles are
// made and removed as they are asked for. The footer functions use its pointer unchecked, so a
// node has to come from here.
std::shared_ptr<RectanglePlaceholders> RectanglePlaceholders::create(const StandInTexts& texts) {
    auto node = std::make_shared<RectanglePlaceholders>();
    node->texts_ = texts;
    node->setName("host_ads");
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    node->setContentSize(visible);
    node->footer_ =
        OverlayAdBox::create(texts.footerBanner, visible.width, kFooterHeight, {200, 120, 0, 255});
    node->footer_->setName("host_footer_banner");
    node->footer_->setVisible(false);
    node->addChild(node->footer_);
    return node;
}

// The name goes into both the caption and the node name. An unlisted number keeps a name of its
// own: 7 gives "place 7".
std::string RectanglePlaceholders::placeName(int place) {
    switch (place) {
        case 0:
            return "Hint";
        case 1:
            return "Trap";
        case 2:
            return "Retry";
        case 3:
            return "Result";
        case 4:
            return "Config";
        default:
            return "place " + std::to_string(place);
    }
}

// There is at most one box for a network and place. The old one is removed first, so showing it
// again moves the ad instead of stacking a second box.
void RectanglePlaceholders::show(const std::string& network, int place, float value) {
    hide(network, place);
    const qm::Director& director = qm::Engine::get().director();
    // The value is subtracted from the height because frame rows count downwards: in a frame 1920
    // high, 120 above the bottom is row 1800.
    const qm::Size frame = director.getFrameSize();
    // Frame pixels counted from the bottom, turned into design space (letterbox included).
    const float bottom = director.frameToDesign({0, frame.height - value}).y;
    const qm::Size visible = director.getVisibleSize();

    auto box = OverlayAdBox::create(network + texts_.rectangle + placeName(place), kRectWidth,
                                    kRectHeight, {0, 110, 200, 255});
    box->setName("host_rect_" + network + "_" + placeName(place));
    box->setPosition((visible.width - kRectWidth) / 2, bottom);
    // The order grows with the place, so where boxes overlap, Result (order 4) lies over Hint
    // (order 1).
    addChild(box, 1 + place);
    boxes_[{network, place}] = box;
}

// A pair that is not shown is left alone, which lets show call this without asking. The map still
// holds the box while it leaves the tree.
void RectanglePlaceholders::hide(const std::string& network, int place) {
    const auto it = boxes_.find({network, place});
    if (it == boxes_.end()) return;
    it->second->removeFromParent();
    boxes_.erase(it);
}

bool RectanglePlaceholders::isShown(const std::string& network, int place) const {
    return boxes_.count({network, place}) > 0;
}

void RectanglePlaceholders::setFooterVisible(bool visible) {
    footer_->setVisible(visible);
}

bool RectanglePlaceholders::isFooterVisible() const {
    return footer_->isVisible();
}
