// UTF-8 read and written with one policy for broken bytes, for every place that counts
// characters: the label, the pages, the desktop host and the strings that cross into Java.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// A well-formed sequence is one code point. Every other byte (a stray continuation byte, a
// lead byte whose sequence is cut short, an overlong form, an encoded surrogate, a value past
// U+10FFFF) is one character of its own that reads as U+FFFD. So the characters of any text
// join back into its bytes, and a character is never split.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Character {
        char32_t codePoint;  // kReplacement for a broken byte
        std::size_t size;    // bytes taken, at least 1
    };
    // The character that starts at byte `at` (which must be inside the text).
    static Character at(std::string_view text, std::size_t at);

    static std::u32string decode(std::string_view text);
    static std::size_t count(std::string_view text);
    // `count` characters from character `start`, clipped to the text; a negative start counts
    // from the first character with fewer taken.
    static std::string_view slice(std::string_view text, long start, long count);

    static void append(std::string& out, char32_t codePoint);
    static std::string encode(std::u32string_view codePoints);
};

}  // namespace qm
