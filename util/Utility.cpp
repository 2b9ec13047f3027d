// Labels in the game's own font and layout.
#include "util/Utility.hpp"

#include "util/Localize.hpp"

qm::LabelPtr Utility::createCustomLabel(const std::string& text, float fontSize, float width,
                                        qm::Color4B color) {
    auto label = qm::Label::create(text, Localize::getString("font"), fontSize, qm::Size(0, 0),
                                   qm::TextHAlign::Left, qm::TextVAlign::Top);
    if (!label) return nullptr;
    label->setDimensions(width, 0);
    label->setTextColor(color);
    return label;
}
