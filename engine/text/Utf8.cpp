// Strict UTF-8: shortest forms only, no surrogates, one replacement per broken byte.
#include "engine/text/Utf8.hpp"

namespace qm {

// Any rejection consumes one byte, so the caller resumes at the very next one: a text ending in E3
// 81 yields two replacements.
Utf8::Character Utf8::at(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t size = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms of ASCII, and leads from F5 up would pass
    // U+10FFFF, so both fall through to the replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    // Must come before the loop, which reads up to `size` bytes from `at`.
    if (text.size() - at < size) return {kReplacement, 1};
    for (std::size_t k = 1; k < size; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 is overlong, ED A0 80 a surrogate, F4 90
    // 80 80 too large.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {kReplacement, 1};
    return {codePoint, size};
}

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each character takes at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Character c = at(text, i);
        out.push_back(c.codePoint);
        i += c.size;
    }
    return out;
}

std::size_t Utf8::count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += at(text, i).size) ++n;
    return n;
}

std::string_view Utf8::slice(std::string_view text, long start, long count) {
    // Start -2 with count 5 becomes start 0 with count 3.
    if (start < 0) {
        count += start;
        start = 0;
    }
    if (count <= 0) return {};
    std::size_t from = 0;
    for (long i = 0; i < start && from < text.size(); ++i) from += at(text, from).size;
    std::size_t to = from;
    for (long i = 0; i < count && to < text.size(); ++i) to += at(text, to).size;
    // The result views the caller's bytes, so it must not outlive them.
    return text.substr(from, to - from);
}

void Utf8::append(std::string& out, char32_t cp) {
    // Without this a surrogate would be written as bytes that `at` rejects.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Broken bytes that were decoded come back as EF BF BD, not as the original bytes.
std::string Utf8::encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) append(out, c);
    return out;
}

}  // namespace qm
