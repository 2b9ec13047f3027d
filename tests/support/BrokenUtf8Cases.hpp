// Broken UTF-8 and what every reader must make of it: a well-formed sequence is one
// character, every other byte one U+FFFD of its own.
#pragma once

#include <string>
#include <vector>

// Pairs raw bytes with the UTF-32 text a decoder must give for them, in one table built on first
// use and shared by reference with every caller.
struct BrokenUtf8Case {
    const char* what;
    std::string bytes;
    std::u32string reads;
};

inline const std::vector<BrokenUtf8Case>& brokenUtf8Cases() {
    // A literal is split after an escape such as \xFF when a hex digit follows, because the b
    // would otherwise be read as part of the escape. The NUL row passes its length, 3, since a
    // plain literal would end at the NUL.
    static const std::vector<BrokenUtf8Case> cases = {
        {"valid text is kept", "aあ😀\xF4\x8F\xBF\xBF", U"aあ😀\U0010FFFF"},
        {"a lone high byte",
         "a\xFF"
         "b",
         U"a\uFFFDb"},
        {"a sequence cut mid-text, byte by byte",
         "a\xE3\x81"
         "b",
         U"a\uFFFD\uFFFDb"},
        {"a sequence cut by the end", "a\xE3\x81", U"a\uFFFD\uFFFD"},
        {"a lead byte before a valid character", "\xE3あ", U"\uFFFDあ"},
        {"overlong two bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a five-byte form", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation bytes", "\x80\x80", U"\uFFFD\uFFFD"},
        {"a NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    return cases;
}
