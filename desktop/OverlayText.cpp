// Overlay labels: the game's font, centred.
#include "desktop/OverlayText.hpp"

#include "util/Localize.hpp"

std::string OverlayText::fontPath() {
    const std::string font = Localize::getString("font");
    return font.empty() ? "fonts/ipag.ttf" : font;
}

qm::LabelPtr OverlayText::create(const std::string& text, float fontSize, float width,
                                 qm::Color4B color) {
    auto label = qm::Label::create(text, fontPath(), fontSize, qm::Size(width, 0),
                                   qm::TextHAlign::Center, qm::TextVAlign::Center);
    if (label) label->setTextColor(color);
    return label;
}
