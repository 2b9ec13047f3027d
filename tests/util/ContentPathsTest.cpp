// Image names from the document must stay inside the asset folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/ContentPaths.hpp"

namespace {

// Runs a table of image names through ContentPaths::isSafeName and compares each verdict. Whole
// ".." segments, absolute paths, backslashes, NUL bytes and scheme prefixes are refused, while
// dots within a longer name pass.
TEST(ContentPathsTest, AcceptsPlainRelativeNamesOnly) {
    // A colon alone does not refuse a name: "c:a.png" reads as a scheme, but ":a.png" has nothing
    // before the colon.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"illust_01.png", true},
        {"0/illust/a.png", true},
        {"a..b.png", true},
        {"..png", true},
        {"./a.png", true},
        {"dir/", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../a.png", false},
        {"a/../../b.png", false},
        {"a/..", false},
        {"a\\b.png", false},
        {"..\\a.png", false},
        {std::string("a\0b.png", 7), false},
        {"file:///etc/passwd", false},
        {"http://example.com/a.png", false},
        {"c:a.png", false},
        {"x-y+z.1:a", false},
        {":a.png", true},
        {"a b:c.png", true},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(ContentPaths::isSafeName(name), safe) << '"' << name << '"';
    }
}

}  // namespace
