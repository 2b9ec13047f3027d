// Label layout: line breaking, alignment; glyphs drawn from the layout,
// letter nodes only once asked for.
#include "engine/text/Label.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/LineBreak.hpp"
#include "engine/text/Utf8.hpp"

namespace qm {

// One letter: a node the size of its advance and the line, drawing its glyph.
class Label::Letter : public Node {
public:
    // A letter looks its glyph up in the owner on each draw, so a new text color shows without
    // touching the node. Its index stays valid because rebuildGlyphs removes the letters before it
    // resizes glyphs_.
    Letter(Label& owner, int index) : owner_(owner), index_(index) {}
    void draw(Renderer& renderer, const Transform& world, float opacity) override {
        owner_.drawGlyph(renderer, world, opacity, owner_.glyphs_[index_]);
    }
    const char* typeName() const override { return "LabelLetter"; }

private:
    Label& owner_;
    int index_;
};

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontPath,
                                     float fontSize, Size dimensions, TextHAlign hAlign,
                                     TextVAlign vAlign) {
    auto label = std::make_shared<Label>();
    return label->initWithFont(text, fontPath, fontSize, dimensions, hAlign, vAlign) ? label
                                                                                     : nullptr;
}

Label::Label() = default;
Label::~Label() = default;

bool Label::initWithFont(const std::string& text, const std::string& fontPath, float fontSize,
                         Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    fontPath_ = fontPath;
    fontSize_ = fontSize > 0 ? fontSize : 1;
    // A dimension of 0 means unset: placeGlyphs then takes that side from the text.
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    Graphics* graphics = Engine::exists() ? Engine::get().graphics() : nullptr;
    if (graphics) font_ = graphics->font(fontPath_, fontSize_);
    text_ = text;
    codepoints_ = Utf8::decode(text_);
    rebuildGlyphs();
    return true;
}

void Label::setString(const std::string& text) {
    // The early return also keeps the letter nodes; any real change makes rebuildGlyphs drop them,
    // so a pointer from getLetter must not be kept across it.
    if (text == text_) return;
    text_ = text;
    codepoints_ = Utf8::decode(text_);
    rebuildGlyphs();
}

void Label::setDimensions(float width, float height) {
    const float oldWidth = dimensions_.width;
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    // Only the width moves the line breaks.
    if (dimensions_.width != oldWidth) breakLines();
    placeGlyphs();
}

void Label::setLineHeight(float lineHeight) {
    // Zero or a negative value goes back to the default spacing in getLineHeight. Line breaks do
    // not depend on the height, so placing the glyphs again is enough.
    lineHeight_ = std::max(0.0f, lineHeight);
    placeGlyphs();
}

float Label::getLineHeight() const {
    if (lineHeight_ > 0) return lineHeight_;
    // Without a font, size 20 gives a line height of 25.
    return font_ ? font_->lineSkip() : std::ceil(fontSize_ * 1.25f);
}

void Label::setHorizontalAlignment(TextHAlign align) {
    hAlign_ = align;
    placeGlyphs();
}

void Label::setVerticalAlignment(TextVAlign align) {
    vAlign_ = align;
    placeGlyphs();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
}

// The index counts code points, not bytes, and a line break has no letter. The first successful
// call makes nodes for the whole text, and from then on they draw instead of the label.
Node* Label::getLetter(int i) {
    if (i < 0 || i >= getStringLength() || codepoints_[i] == '\n') return nullptr;
    makeLetters();
    return letters_[i].get();
}

bool Label::isLetter(const Node& node) {
    return dynamic_cast<const Letter*>(&node) != nullptr;
}

void Label::makeLetters() {
    if (!letters_.empty()) return;
    // All at once and in text order, so the letters draw in the order the label drew them.
    letters_.resize(codepoints_.size());
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        if (codepoints_[i] == '\n') continue;
        letters_[i] = std::make_shared<Letter>(*this, static_cast<int>(i));
        // placeGlyphs computes the lower-left corner of the letter's box, so the anchor must not
        // shift the position.
        letters_[i]->setIgnoreAnchorPointForPosition(true);
        placeLetter(static_cast<int>(i));
        addChild(letters_[i]);
    }
}

void Label::placeLetter(int i) {
    const PlacedGlyph& g = glyphs_[i];
    letters_[i]->setContentSize(Size(g.advance, boxHeight_));
    letters_[i]->setPosition(g.x, g.y);
}

void Label::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!letters_.empty()) return;  // the letter nodes draw the glyphs
    for (const PlacedGlyph& g : glyphs_) {
        if (!g.texture) continue;
        // The transform a letter node at (x, y) would draw with.
        drawGlyph(renderer, world * Transform::translation(g.x, g.y), opacity, g);
    }
}

void Label::drawGlyph(Renderer& renderer, const Transform& world, float opacity,
                      const PlacedGlyph& glyph) const {
    if (!glyph.texture) return;
    const Color4B tc = textColor_;
    const Color3B nc = getColor();
    // Adding 0.5 rounds to the nearest step: opacity 0.5 with a text alpha of 255 gives 128.
    const auto alpha = static_cast<uint8_t>(opacity * tc.a + 0.5f);
    if (alpha == 0) return;
    // The product is computed as int, so it cannot overflow, and the division rounds down: 200 and
    // 100 give 78.
    const auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    const float w = static_cast<float>(glyph.texture->width());
    const float h = static_cast<float>(glyph.texture->height());
    // Glyph images hang from the top of the font's line box.
    const float top = boxHeight_ - fontTop_;
    // glyph.top counts down from the font's top edge while the rectangle counts up from the box's
    // bottom. With a box height of 30, fontTop_ 3, glyph.top 4 and an image 10 high, the image
    // starts at 27 - 4 - 10 = 13.
    renderer.drawTexture(*glyph.texture, Rect(0, 0, w, h), world,
                         Rect(glyph.left, top - glyph.top - h, w, h),
                         Color4B{mul(tc.r, nc.r), mul(tc.g, nc.g), mul(tc.b, nc.b), alpha});
}

float Label::advanceOf(char32_t c) const {
    if (c == '\n' || c == '\r') return 0;
    if (font_) return font_->advance(c);
    // Stand-in metrics when there is no font: full width for wide characters, half otherwise.
    return LineBreak::isWide(c) ? fontSize_ : std::ceil(fontSize_ / 2);
}

void Label::rebuildGlyphs() {
    for (auto it = letters_.rbegin(); it != letters_.rend(); ++it)
        if (*it) removeChild(it->get());
    letters_.clear();
    glyphs_.assign(codepoints_.size(), PlacedGlyph{});
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        const char32_t c = codepoints_[i];
        glyphs_[i].advance = advanceOf(c);
        if (c == '\n' || !font_) continue;
        const Font::Glyph glyph = font_->glyph(c);
        glyphs_[i].texture = glyph.texture;
        glyphs_[i].left = glyph.left;
        glyphs_[i].top = glyph.top;
    }
    // The order is fixed: breakLines measures with the advances set above, and placeGlyphs needs
    // the line ranges that breakLines stores.
    breakLines();
    placeGlyphs();
}

// Stores each line as a start and an end index, the end being one past its last code point. Both
// lists are always filled together, so entry k in each belongs to line k.
void Label::breakLines() {
    const auto lines = LineBreak::wrap(codepoints_, dimensions_.width,
                                       [this](std::size_t i) { return glyphs_[i].advance; });
    lineStarts_.clear();
    lineEnds_.clear();
    for (const auto& line : lines) {
        lineStarts_.push_back(line.start);
        lineEnds_.push_back(line.end);
    }
}

void Label::placeGlyphs() {
    const std::u32string& t = codepoints_;
    const int n = static_cast<int>(t.size());
    const float boxWidth = dimensions_.width;
    const size_t lineCount = lineStarts_.size();
    // A line's width leaves out its trailing spaces: they hang past the edge and do not count
    // for alignment.
    auto lineWidth = [&](size_t k) {
        int e = lineEnds_[k];
        while (e > lineStarts_[k] && LineBreak::isSpace(t[e - 1])) --e;
        float w = 0;
        for (int i = lineStarts_[k]; i < e; ++i) w += glyphs_[i].advance;
        return w;
    };

    const float lineHeight = getLineHeight();
    // Empty text counts as no lines, so its height is 0 whatever wrap returned.
    const int lines = n == 0 ? 0 : static_cast<int>(lineCount);
    const float textHeight = lines * lineHeight;
    float widest = 0;
    if (boxWidth <= 0)
        for (size_t k = 0; k < lineCount; ++k) widest = std::max(widest, lineWidth(k));
    const float width = boxWidth > 0 ? boxWidth : widest;
    const float height = dimensions_.height > 0 ? dimensions_.height : textHeight;
    Node::setContentSize(Size(width, height));

    float top = height;  // top of the first line, in the label's space (y up)
    if (dimensions_.height > 0) {
        // In a box 100 high with 60 of text, the first line starts at 80 when centered and at 60
        // at the bottom. Text taller than the box gives a negative difference and, when centered,
        // spills equally over both edges.
        if (vAlign_ == TextVAlign::Center) top = height - (height - textHeight) / 2;
        if (vAlign_ == TextVAlign::Bottom) top = textHeight;
    }
    const float fontHeight = font_ ? font_->height() : lineHeight;
    boxHeight_ = lineHeight;
    // Centers the font's box in the line: line height 30 and font height 24 give 3. A line height
    // below the font's makes this negative, and glyphs reach past the line on both sides.
    fontTop_ = (lineHeight - fontHeight) / 2;
    for (size_t k = 0; k < lineCount; ++k) {
        float x = 0;
        // With a width of 200 and a line of 120, x starts at 40 when centered and at 80 when
        // right-aligned.
        if (hAlign_ == TextHAlign::Center) x = (width - lineWidth(k)) / 2;
        if (hAlign_ == TextHAlign::Right) x = width - lineWidth(k);
        const float lineTop = top - static_cast<float>(k) * lineHeight;
        const int end = lineEnds_[k];
        // A line's range stops before its line break, so the extra condition gives the '\n' itself
        // a position at the end of that line. Trailing spaces are inside the range and are placed
        // too, though lineWidth leaves them out.
        for (int i = lineStarts_[k]; i < end || (i < n && i == end && t[i] == '\n'); ++i) {
            PlacedGlyph& glyph = glyphs_[i];
            glyph.x = x;
            glyph.y = lineTop - lineHeight;
            // Letter nodes that already exist follow the new layout; while makeLetters has not run
            // there are none to move.
            if (!letters_.empty() && letters_[i]) placeLetter(i);
            x += glyph.advance;
        }
    }
}

}  // namespace qm
