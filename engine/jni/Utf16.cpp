// UTF-16 for the JVM, read from and written to UTF-8 by the engine's one decoder.
#include "engine/jni/Utf16.hpp"

#include "engine/text/Utf8.hpp"

namespace qm {

namespace {

// Converts strings between UTF-8 and UTF-16 one character at a time, keeping no state between
// calls. One direction takes each code point and its byte length from the shared decoder and
// splits large ones into a surrogate pair. The other joins pairs before handing code points back
// to the encoder.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8::Character c = Utf8::at(text, i);
        appendUtf16(out, c.codePoint);
        i += c.size;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the upper bound, as a surrogate pair needs four bytes for two units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            Utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Utf8::append(out, Utf8::kReplacement);
        } else {
            Utf8::append(out, unit);
        }
    }
    return out;
}

}  // namespace qm
