// Code point stepping through UTF-8 text that may be malformed.
#include "desktop/Utf8Text.hpp"

// Steps through UTF-8 one code point at a time, treating each byte that starts no valid sequence
// as a character of its own. Counting and cutting both advance by this size, so their indexes
// agree. It is at least 1, so their loops end; pos must lie inside the text.
size_t Utf8Text::characterSize(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t size;
    unsigned minimum;
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        size = 2;
        minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        size = 3;
        minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        size = 4;
        minimum = 0x10000;
    } else {
        return 1;
    }
    if (pos + size > text.size()) return 1;
    // Keeps the payload bits of the lead byte: for size 3 the mask is 0x0f, so 0xe3 gives 3.
    unsigned codePoint = lead & (0xff >> (size + 1));
    for (size_t i = 1; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xc0) != 0x80) return 1;
        codePoint = (codePoint << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 1;
    return size;
}

int Utf8Text::length(std::string_view text) {
    int count = 0;
    for (size_t pos = 0; pos < text.size(); pos += characterSize(text, pos)) ++count;
    return count;
}

std::string Utf8Text::substring(std::string_view text, int start, int count) {
    if (count <= 0) return {};
    if (start < 0) {
        // Characters before the text use up the count: start -2 with count 5 gives the first 3.
        count += start;
        start = 0;
        if (count <= 0) return {};
    }
    size_t pos = 0;
    for (int i = 0; i < start && pos < text.size(); ++i) pos += characterSize(text, pos);
    size_t end = pos;
    for (int i = 0; i < count && end < text.size(); ++i) end += characterSize(text, end);
    return std::string(text.substr(pos, end - pos));
}
