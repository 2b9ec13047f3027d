// The game's labels, and formatting that survives patterns which do not fit their arguments.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/testing/TestEngine.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

namespace fs = std::filesystem;

// Builds two labels on a test engine whose asset root is a temporary folder with one string table,
// and compares their font, colour, alignment and height. The formatting tests need no engine: they
// check that a fitting pattern is filled in and that a refused one comes back exactly as it was
// passed.
TEST(Utility, LabelsUseTheLocalizedFontAndWrapAtTheirWidth) {
    std::string pattern = (fs::temp_directory_path() / "quillmark-util-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::ofstream(fs::path(pattern) / "Localizable.strings") << "\"font\" = \"fonts/test.ttf\";";
    // The string table is cached between calls, so a table left by an earlier test would hide the
    // "font" entry just written.
    Localize::resetForTesting();
    {
        qm::testing::TestEngineOptions options;
        options.assetRoot = pattern;
        qm::testing::TestEngine engine(options);
        const qm::Color4B ink{10, 20, 30, 40};
        auto oneLine = Utility::createCustomLabel("謎", 30, 500, ink);
        auto label = Utility::createCustomLabel(
            std::string(60, 'x') + " " + "とても長い文章がここで折り返されて次の行へ続く", 30, 500,
            ink);
        ASSERT_TRUE(label && oneLine);
        EXPECT_EQ(label->getFontPath(), "fonts/test.ttf");
        EXPECT_EQ(label->getFontSize(), 30);
        // Height 0 sets no limit downwards; the line count and height checks below show the label
        // growing instead.
        EXPECT_EQ(label->getDimensions(), qm::Size(500, 0));
        EXPECT_EQ(label->getHorizontalAlignment(), qm::TextHAlign::Left);
        EXPECT_EQ(label->getVerticalAlignment(), qm::TextVAlign::Top);
        EXPECT_EQ(label->getTextColor(), ink);
        EXPECT_GT(label->getLineCount(), 1);
        EXPECT_GT(label->getContentSize().height, oneLine->getContentSize().height);
    }
    // Keeps the test font from staying cached for later tests once its folder is gone.
    Localize::resetForTesting();
    fs::remove_all(pattern);
}

TEST(Utility, FormatFillsFittingPatternsAndReturnsOthersUntouched) {
    EXPECT_EQ(Utility::format("%d/result/miss/bg.png", 1), "1/result/miss/bg.png");
    EXPECT_EQ(Utility::format("%s %s", std::string("謎"), "解き"), "謎 解き");
    // Two conversions but one argument: nothing is filled in, not even the first field.
    EXPECT_EQ(Utility::format("section_%d_%d", 3), "section_%d_%d");
    EXPECT_EQ(Utility::format("%n%s%s%s", 1), "%n%s%s%s");
}

TEST(Utility, FormatRefusesFieldsWiderOrMorePreciseThanItsBound) {
    // Written-out sizes up to the bound are kept; "%%" is no conversion at all.
    EXPECT_EQ(Utility::format("%03d|%-4s|%.2f|%%999999999d", 7, std::string("ab"), 1.5),
              "007|ab  |1.50|%999999999d");
    // 256 is the largest width accepted; "%257d" below is the first one refused.
    EXPECT_EQ(Utility::format("%256d", 1).size(), 256u);
    for (const char* pattern : {"%999999999d", "%257d", "%.999999999f", "%0999999999999999999999d",
                                "%-+ #999999999s", "a%1$999999999d"}) {
        // Each pattern is tried with an integer and a double, so the refusal is seen not to depend
        // on the argument's type.
        EXPECT_EQ(Utility::format(pattern, 1), pattern);
        EXPECT_EQ(Utility::format(pattern, 1.0), pattern);
    }
    // A size taken from an argument could be anything the document holds.
    EXPECT_EQ(Utility::format("%*d", 999999999, 1), "%*d");
    EXPECT_EQ(Utility::format("%.*f", 999999999, 1.0), "%.*f");
}
