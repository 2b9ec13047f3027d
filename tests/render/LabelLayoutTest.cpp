// Label line breaking, sizes, letters and broken text, on the real Japanese font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Label.hpp"
#include "tests/render/RenderFixture.hpp"
#include "tests/support/BrokenUtf8Cases.hpp"

using namespace qm;
using qm::rendertest::RenderFixture;

namespace {

const char* kFont = "fonts/ipag.ttf";

class LabelLayoutTest : public RenderFixture {};

struct WrapCase {
    const char* what;
    std::string text;
    float width;
    std::vector<int> lineStarts;
};

TEST_F(LabelLayoutTest, WrapsJapaneseBetweenCharactersAndLatinAtSpaces) {
    // At size 20 the font's kana and kanji advance 20, ASCII 10, so widths below are in letters.
    const WrapCase cases[] = {
        {"japanese breaks between any two", "あいうえおかきくけこ", 100, {0, 5}},
        {"closing punctuation pulls the letter before it down", "あいうえ。かき", 80, {0, 3}},
        {"two closing marks in a row stay together", "あいう」。かき", 60, {0, 2, 5}},
        {"small kana and the long mark never start a line", "あいうぇーか", 80, {0, 2}},
        {"an opening bracket does not end a line", "あいう「え」", 80, {0, 3}},
        {"latin breaks at spaces", "hello big world", 100, {0, 10}},
        {"a word longer than the line breaks where it overflows", "abcdefghijkl", 50, {0, 5, 10}},
        {"mixed text breaks at the script change", "abcあいう", 45, {0, 3, 5}},
        {"line feeds start new lines", "ab\ncd\n\nef", 0, {0, 3, 6, 7}},
        {"no width means no wrapping", "あいうえおかきくけこ", 0, {0}},
    };
    for (const WrapCase& c : cases) {
        auto label = Label::create(c.text, kFont, 20, Size(c.width, 0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLineStarts(), c.lineStarts) << c.what;
    }
}

TEST_F(LabelLayoutTest, MarksThatNeverStartOrEndALineTakeTheirNeighbourAlong) {
    // Three letters fill the 60-wide line. A mark that cannot start a line, overflowing it,
    // takes the third letter down with it; an opening mark at the line's end goes down with the
    // letter after it. Either way the second line starts at the third letter.
    struct MarkCase {
        const char* what;
        std::vector<std::string> marks;
        bool closing;
    };
    const MarkCase cases[] = {
        {"closing brackets and quotes",
         {"」", "』", "）", "】", "〉", "》", "”", "’", "〟", "｣"},
         true},
        {"stops and commas, full and half width", {"。", "、", "．", "，", "｡", "､", "・"}, true},
        {"exclamation and question marks", {"！", "？", "‼", "⁉", "⁇", "⁈"}, true},
        {"small kana", {"ぁ", "っ", "ゃ", "ァ", "ッ", "ヵ", "ㇰ", "ㇱ", "ㇷ", "ㇿ", "ｯ"}, true},
        {"prolonged sound, sound and iteration marks",
         {"ー", "ｰ", "゛", "゜", "ゝ", "ゞ", "ヽ", "ヾ", "々", "〻"},
         true},
        {"wave dashes, hyphens and ellipses", {"〜", "～", "゠", "‐", "…", "‥"}, true},
        {"postfix units", {"％", "℃", "°"}, true},
        {"opening brackets and quotes",
         {"「", "『", "（", "【", "〈", "《", "“", "〝", "｢"},
         false},
        {"prefix signs", {"￥", "＄"}, false},
    };
    for (const MarkCase& c : cases) {
        for (const std::string& mark : c.marks) {
            const std::string text = c.closing ? "あいう" + mark + "え" : "あい" + mark + "うえ";
            auto label = Label::create(text, kFont, 20, Size(60, 0));
            EXPECT_EQ(label->getLineStarts(), (std::vector<int>{0, 2})) << c.what << ": " << mark;
        }
    }
    // A single quote sticks to the letters on both sides: the line breaks before the letter in
    // front of it.
    EXPECT_EQ(Label::create("あい‘うえ", kFont, 20, Size(60, 0))->getLineStarts(),
              (std::vector<int>{0, 1, 4}));
}

TEST_F(LabelLayoutTest, HeightFollowsTheWrappedText) {
    auto label = Label::create("あいうえおかきくけこさしすせそ", kFont, 20, Size(100, 0));
    label->setLineHeight(30);
    EXPECT_EQ(label->getContentSize(), Size(100, 90));
    label->setString("あい");
    EXPECT_EQ(label->getContentSize(), Size(100, 30));
    label->setWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
    // A set box height is the content size whatever the text needs.
    label->setDimensions(200, 120);
    EXPECT_EQ(label->getContentSize(), Size(200, 120));
    // The font's own line skip when no line height is set.
    label->setLineHeight(0);
    EXPECT_EQ(label->getLineHeight(), graphics()->font(kFont, 20)->lineSkip());
}

TEST_F(LabelLayoutTest, AlignmentPlacesLinesInTheBox) {
    auto label = Label::create("ab", kFont, 20, Size(100, 100), TextHAlign::Left, TextVAlign::Top);
    label->setLineHeight(20);
    struct Case {
        TextHAlign h;
        TextVAlign v;
        Vec2 firstLetter;
    };
    const Case cases[] = {
        {TextHAlign::Left, TextVAlign::Top, {0, 80}},
        {TextHAlign::Center, TextVAlign::Center, {40, 40}},
        {TextHAlign::Right, TextVAlign::Bottom, {80, 0}},
    };
    for (const Case& c : cases) {
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        EXPECT_EQ(label->getLetter(0)->getPosition(), c.firstLetter);
    }
}

TEST_F(LabelLayoutTest, LettersAreCountedInCodePointsAndLineFeedsHaveNone) {
    auto label = Label::create("あb\nう", kFont, 20);
    EXPECT_EQ(label->getStringLength(), 4);
    EXPECT_NE(label->getLetter(0), nullptr);
    EXPECT_NE(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getLetter(2), nullptr);
    EXPECT_NE(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(4), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    // A letter faded out stays faded while the label is drawn.
    label->getLetter(0)->setOpacity(0);
    EXPECT_EQ(label->getLetter(0)->getOpacity(), 0);
}

TEST_F(LabelLayoutTest, InvalidUtf8BecomesOneReplacementLetterPerBrokenByte) {
    for (const BrokenUtf8Case& c : brokenUtf8Cases()) {
        auto label = Label::create(c.bytes, kFont, 20);
        EXPECT_EQ(label->getStringLength(), static_cast<int>(c.reads.size())) << c.what;
    }
    // A replacement is a full-width letter of its own.
    auto label = Label::create("\xE3\x81", kFont, 20);
    EXPECT_NE(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getContentSize().width, 2 * graphics()->font(kFont, 20)->advance(0xFFFD));
}

TEST_F(LabelLayoutTest, MissingFontLogsOnceAndDrawsNothing) {
    auto a = Label::create("abc", "fonts/none.ttf", 20);
    auto b = Label::create("def", "fonts/none.ttf", 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(countLogged("fonts/none.ttf"), 1);
    a->setPosition(320, 568);
    scene().addChild(a);
    renderFrame();
    for (int x = 290; x < 350; ++x) EXPECT_EQ(at(x, 568), (Color4B{0, 0, 0, 255}));
}

TEST_F(LabelLayoutTest, TextColourAndLetterOpacityReachThePixels) {
    auto label = Label::create("■■", kFont, 40);
    label->setTextColor(Color4B{255, 0, 0, 255});
    label->setPosition(320, 568);
    scene().addChild(label);
    label->getLetter(1)->setOpacity(0);
    renderFrame();
    // The first square is red, the faded second one leaves the black background.
    auto middle = [&](int i) {
        Node* letter = label->getLetter(i);
        const Size s = letter->getContentSize();
        return letter->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    };
    const Vec2 first = middle(0), second = middle(1);
    EXPECT_EQ(rendertest::rgb(at(int(first.x), int(first.y))), "255,0,0");
    EXPECT_EQ(rendertest::rgb(at(int(second.x), int(second.y))), "0,0,0");
}

TEST_F(LabelLayoutTest, LetterNodesDrawWhatTheLabelDrewAndGoWithItsText) {
    // Wrapped, centred, tinted and half faded through a parent: every part of a glyph's draw.
    auto parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(160);
    auto label = Label::create("謎を解け、\nabc ぎゃ「あ」mixed text", kFont, 30, Size(200, 0),
                               TextHAlign::Center);
    label->setTextColor(Color4B{250, 200, 100, 220});
    label->setColor(Color3B{200, 255, 128});
    label->setOpacity(200);
    label->setPosition(320, 568);
    parent->addChild(label);
    scene().addChild(parent);
    renderFrame();
    const std::vector<Color4B> drawnByTheLabel = frame_;
    EXPECT_TRUE(label->getChildren().empty());

    ASSERT_NE(label->getLetter(0), nullptr);
    EXPECT_EQ(label->getChildren().size(), 24u) << "every letter but the line feed";
    renderFrame();
    EXPECT_TRUE(frame_ == drawnByTheLabel);

    // New text: the old letters go, and the label draws the new one itself again.
    label->setString("新しい");
    EXPECT_TRUE(label->getChildren().empty());
    renderFrame();
    EXPECT_FALSE(frame_ == drawnByTheLabel);
    label->setString("謎を解け、\nabc ぎゃ「あ」mixed text");
    renderFrame();
    EXPECT_TRUE(frame_ == drawnByTheLabel);
}

}  // namespace
