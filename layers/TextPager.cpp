// Character counting through the host with a code point fallback, and page building.
#include "layers/TextPager.hpp"

#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"
#include "host/NativeManager.hpp"

int TextPager::length(const std::string& text) {
    if (text.empty()) return 0;
    const int counted = NativeManager::getStringLength(text);
    return counted > 0 ? counted : static_cast<int>(qm::Utf8::count(text));
}

std::string TextPager::rest(const std::string& text, int start, int total) {
    if (start >= total) return {};
    std::string piece = NativeManager::strSubstring(text, start, total - start);
    if (piece.empty()) piece = qm::Utf8::slice(text, start, total - start);
    return piece;
}

std::string TextPager::buildPage(qm::Label& label, const std::string& text, int& position,
                                 int total) {
    // The page is the shortest run of characters that ends in a line feed and makes the label
    // taller than the page, or all that is left. Only a line feed can end a page, so the label
    // is measured only there; and the characters are asked of the host once for the page, not
    // one call each (every call hands the host the whole text).
    const std::string left = rest(text, position, total);
    for (std::size_t lineEnd = left.find('\n'); lineEnd != std::string::npos;
         lineEnd = left.find('\n', lineEnd + 1)) {
        std::string page = left.substr(0, lineEnd + 1);
        label.setString(page);
        if (label.getContentSize().height > kPageHeight) {
            position += length(page);
            return page;
        }
    }
    label.setString(left);
    if (position < total) position = total;
    return left;
}
