// The glyph cache of a font is bounded, and a label keeps drawing the letters it shows after
// the cache has let them go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlFont.hpp"
#include "engine/text/Label.hpp"
#include "tests/render/RenderFixture.hpp"

using namespace qm;
using qm::rendertest::RenderFixture;

namespace {

const char* kFont = "fonts/ipag.ttf";

class GlyphCacheTest : public RenderFixture {};

TEST_F(GlyphCacheTest, ManyLettersStayWithinTheBoundAndShownOnesStillDraw) {
    auto font = std::dynamic_pointer_cast<SdlFont>(graphics()->font(kFont, 40));
    ASSERT_NE(font, nullptr);
    auto label = Label::create("謎解き", kFont, 40);
    label->setPosition(320, 568);
    scene().addChild(label);
    renderFrame();
    const std::vector<Color4B> before = graphics()->renderFrame();

    // A long story's worth of different letters, as a player meets them page by page.
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) font->glyph(c);
    EXPECT_LE(font->cachedGlyphBytes(), SdlFont::kCachedGlyphBytes);
    EXPECT_LT(font->cachedGlyphs(), 3000u);

    // The label's letters left the cache long ago; it draws them as before, and so does a
    // new label, which renders them again.
    EXPECT_EQ(graphics()->renderFrame(), before);
    label->removeFromParent();
    auto again = Label::create("謎解き", kFont, 40);
    again->setPosition(320, 568);
    scene().addChild(again);
    EXPECT_EQ(graphics()->renderFrame(), before);
}

}  // namespace
