// UTF-8 / UTF-16 conversion: exact for every character, replacement for malformed input.
#include "engine/jni/Utf16.hpp"

#include <gtest/gtest.h>

#include "engine/text/Utf8.hpp"
#include "tests/support/BrokenUtf8Cases.hpp"

namespace {

// Covers UTF-8 sequences of one to four bytes, so single units and surrogate pairs are both
// crossed in each direction.
TEST(Utf16, RoundTripsEveryPlane) {
    const std::string text = "A é あ 漢 𠮷 🍚 \xF4\x8F\xBF\xBF";  // up to U+10FFFF
    const std::u16string units = qm::utf8ToUtf16(text);
    EXPECT_EQ(units, u"A é あ 漢 𠮷 🍚 \U0010FFFF");
    EXPECT_EQ(qm::utf16ToUtf8(units), text);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // Each broken byte gives one U+FFFD, not each broken sequence: the truncated E3 81 gives two,
    // ED A0 80 three. A byte that breaks a sequence is read afresh, so the letter after a lone E3
    // survives. The NUL case passes its length, since a plain literal would end at the zero.
    const std::vector<Case> fromUtf8 = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xE3\x81", u"a\uFFFD\uFFFD"},
        {"lead byte without its tail",
         "\xE3"
         "a",
         u"\uFFFDa"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate (modified UTF-8)", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"embedded NUL is kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : fromUtf8) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qm::utf8ToUtf16(c.utf8), c.utf16);
    }

    // Here too reading resumes at the next unit: in D842 D842 DFB7 the first unit is replaced and
    // the second still pairs up to U+20BB7.
    const std::vector<std::pair<std::u16string, std::string>> fromUtf16 = {
        {u"a\xD842", "a\uFFFD"},              // high surrogate at the end
        {u"\xDFB7x", "\uFFFDx"},              // low surrogate alone
        {u"\xD842\xD842\xDFB7", "\uFFFD𠮷"},  // doubled high surrogate
    };
    for (const auto& [utf16, utf8] : fromUtf16) EXPECT_EQ(qm::utf16ToUtf8(utf16), utf8);
}

TEST(Utf16, ReadsBrokenBytesAsTheEngineDoes) {
    for (const BrokenUtf8Case& c : brokenUtf8Cases()) {
        SCOPED_TRACE(c.what);
        // The expected code points are encoded to UTF-8, so both sides compare in one form.
        EXPECT_EQ(qm::utf16ToUtf8(qm::utf8ToUtf16(c.bytes)), qm::Utf8::encode(c.reads));
    }
}

}  // namespace
