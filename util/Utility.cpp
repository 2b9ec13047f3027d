// Labels in the game's own font and layout.
#include "util/Utility.hpp"

#include <cctype>
#include <cstring>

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

bool Utility::hasSaneFields(const std::string& pattern) {
    const std::size_t n = pattern.size();
    // Reads a run of digits at `i`; false when it is larger than the bound.
    auto number = [&](std::size_t& i) {
        long value = 0;
        for (; i < n && std::isdigit(static_cast<unsigned char>(pattern[i])); ++i) {
            value = value * 10 + (pattern[i] - '0');
            if (value > kMaxField) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (pattern[i] != '%') continue;
        ++i;
        if (i < n && pattern[i] == '%') continue;
        // An argument position ("%2$d") is a number too, but not a size: skip it.
        std::size_t digits = i;
        while (digits < n && std::isdigit(static_cast<unsigned char>(pattern[digits]))) ++digits;
        if (digits < n && digits > i && pattern[digits] == '$') i = digits + 1;
        while (i < n && std::strchr("-+ #0'", pattern[i])) ++i;
        if (i < n && pattern[i] == '*') return false;
        if (!number(i)) return false;
        if (i < n && pattern[i] == '.') {
            ++i;
            if (i < n && pattern[i] == '*') return false;
            if (!number(i)) return false;
        }
        --i;  // the loop's step moves past the conversion's last character read
    }
    return true;
}
