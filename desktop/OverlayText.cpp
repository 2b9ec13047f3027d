// Overlay labels: the game's font, centred.
#include "desktop/OverlayText.hpp"

// Not looked up in the game's string table: that lookup asks the host for the language, and
// the host's own drawing must not show up among the game's host calls.
std::string OverlayText::fontPath() {
    return "fonts/ipag.ttf";
}

qm::LabelPtr OverlayText::create(const std::string& text, float fontSize, float width,
                                 qm::Color4B color) {
    auto label = qm::Label::create(text, fontPath(), fontSize, qm::Size(width, 0),
                                   qm::TextHAlign::Center, qm::TextVAlign::Center);
    if (label) label->setTextColor(color);
    return label;
}
