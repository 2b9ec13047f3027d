// Ad placeholder boxes: faint fill, outline and a corner tag.
#include "desktop/OverlayAdBox.hpp"

#include <algorithm>
#include <cstdint>

#include "desktop/OverlayText.hpp"

namespace {

// Composes a placeholder from flat colour layers: a faint fill, four nearly solid strips as its
// outline, and a tag with its label when the text can be made. The strips and the label are
// children of the fill, placed from its lower-left corner, so the caller moves the whole by
// positioning the returned box.
constexpr float kBorder = 4;
constexpr uint8_t kFillAlpha = 56;
constexpr float kTagFont = 20;
constexpr float kTagPadding = 8;

qm::Color4B withAlpha(qm::Color4B color, uint8_t alpha) {
    color.a = alpha;
    return color;
}

void addStrip(qm::Node& box, qm::Color4B color, float x, float y, float width, float height) {
    auto strip = qm::LayerColor::create(color, width, height);
    strip->setPosition(x, y);
    box.addChild(strip);
}

}  // namespace

std::shared_ptr<qm::LayerColor> OverlayAdBox::create(const std::string& tag, float width,
                                                     float height, qm::Color4B color) {
    auto box = qm::LayerColor::create(withAlpha(color, kFillAlpha), width, height);
    const qm::Color4B edge = withAlpha(color, 230);
    addStrip(*box, edge, 0, 0, width, kBorder);
    addStrip(*box, edge, 0, height - kBorder, width, kBorder);
    addStrip(*box, edge, 0, 0, kBorder, height);
    addStrip(*box, edge, width - kBorder, 0, kBorder, height);

    auto label = OverlayText::create(tag, kTagFont, 0);
    // Without a label the outlined box is still returned, just untagged.
    if (!label) return box;
    const qm::Size text = label->getContentSize();
    // A text of 100 by 24 gets a tag of 116 by 32: 8 points on each side, 4 above and below. The
    // tag is cut to the box's width.
    const float tagWidth = std::min(text.width + 2 * kTagPadding, width);
    const float tagHeight = text.height + kTagPadding;
    addStrip(*box, edge, 0, height - tagHeight, tagWidth, tagHeight);
    label->setPosition(tagWidth / 2, height - tagHeight / 2);
    box->addChild(label);
    return box;
}
