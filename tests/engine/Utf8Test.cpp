// The engine's one UTF-8 reader: what broken bytes read as, and cutting by characters.
#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

#include "tests/support/BrokenUtf8Cases.hpp"

namespace {

using qm::Utf8;

// Each shared case pairs raw bytes with the code points they must read as. Decoding and counting
// have to agree, and slices of one character, joined in order, must give back the original bytes.
// A slice therefore keeps broken bytes as they are and does not write U+FFFD in their place.
TEST(Utf8Test, EveryBrokenByteIsOneReplacementAndTheCharactersJoinBack) {
    for (const BrokenUtf8Case& c : brokenUtf8Cases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::decode(c.bytes), c.reads);
        EXPECT_EQ(Utf8::count(c.bytes), c.reads.size());
        std::string joined;
        for (std::size_t i = 0; i < c.reads.size(); ++i) joined += Utf8::slice(c.bytes, long(i), 1);
        EXPECT_EQ(joined, c.bytes);
    }
}

TEST(Utf8Test, SlicesAreClippedToTheText) {
    const std::string text = "謎解き😀";
    struct Case {
        long start, count;
        std::string expected;
    };
    // The text has four characters. {-1, 2} covers positions -1 and 0, so only the first character
    // is left, and {3, 5} stops at the end.
    const Case cases[] = {
        {1, 2, "解き"}, {3, 5, "😀"}, {-1, 2, "謎"}, {4, 1, ""}, {0, 0, ""}, {2, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8::slice(text, c.start, c.count), c.expected) << c.start << "+" << c.count;
}

TEST(Utf8Test, EncodesEveryPlaneAndRefusesSurrogates) {
    EXPECT_EQ(Utf8::encode(U"aé漢😀\U0010FFFF"), "aé漢😀\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf8::encode(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

}  // namespace
