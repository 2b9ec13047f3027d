// Character counting through the host with a code point fallback, and page building.
#include "layers/TextPager.hpp"

#include <vector>

#include "engine/Label.hpp"
#include "host/NativeManager.hpp"

namespace {

// Length of the UTF-8 sequence starting at text[at], or 1 when it is not a valid one.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 1;
    }
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if ((c & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace

int TextPager::codePointLength(const std::string& text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += sequenceLength(text, at)) ++count;
    return count;
}

std::string TextPager::codePointAt(const std::string& text, int index) {
    if (index < 0) return {};
    int i = 0;
    for (std::size_t at = 0; at < text.size(); ++i) {
        const std::size_t length = sequenceLength(text, at);
        if (i == index) return text.substr(at, length);
        at += length;
    }
    return {};
}

int TextPager::length(const std::string& text) {
    if (text.empty()) return 0;
    const int counted = NativeManager::getStringLength(text);
    return counted > 0 ? counted : codePointLength(text);
}

std::string TextPager::characterAt(const std::string& text, int index) {
    std::string piece = NativeManager::strSubstring(text, index, 1);
    if (piece.empty()) piece = codePointAt(text, index);
    return piece;
}

std::string TextPager::buildPage(qm::Label& label, const std::string& text, int& position,
                                 int total) {
    std::string page;
    label.setString(page);
    while (position < total) {
        page += characterAt(text, position);
        ++position;
        // Only a line feed can end a page, so the label is measured only there (and at the
        // end): the same page as measuring after every character, without laying out each.
        const bool lineEnd = !page.empty() && page.back() == '\n';
        if (lineEnd || position >= total) label.setString(page);
        if (lineEnd && label.getContentSize().height > kPageHeight) break;
    }
    return page;
}
