// JSON string literals: what is escaped, and that every other byte passes through unchanged.
#include <gtest/gtest.h>

#include <string>

#include "util/JsonString.hpp"

TEST(JsonString, EscapesQuotesBackslashesAndControlsAndKeepsEveryOtherByte) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", R"("")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {std::string("x\0y", 3), R"("x\u0000y")"},
        {"第1話 é", "\"第1話 é\""},
        // Not UTF-8: the bytes are the caller's business and pass as they are.
        {"\xff\xe3\x81", "\"\xff\xe3\x81\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonString::quote(c.text), c.expected);
    }
}
