// A text label in a TrueType font with our own line breaking (LineBreak: Japanese between any
// two characters but where a mark forbids it, Latin at spaces). Layout runs once per change,
// never per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/nodes/Node.hpp"
#include "engine/text/TextAlign.hpp"

namespace qm {

class Font;
class Texture;

class Label : public Node {
public:
    // `dimensions` 0 × 0: one line per paragraph, no box. Width set: wraps at that width.
    // Height 0: the label's height follows the text. Anchor (0.5, 0.5), cascading opacity.
    // A missing font is logged once and the label draws nothing (its layout still runs, with
    // stand-in metrics).
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontPath,
                                         float fontSize, Size dimensions = {0, 0},
                                         TextHAlign hAlign = TextHAlign::Left,
                                         TextVAlign vAlign = TextVAlign::Top);

    Label();
    ~Label() override;
    bool initWithFont(const std::string& text, const std::string& fontPath, float fontSize,
                      Size dimensions, TextHAlign hAlign, TextVAlign vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // 0 means unconstrained.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Distance between baselines; 0 goes back to the font's own line skip.
    void setLineHeight(float lineHeight);
    float getLineHeight() const;
    void setHorizontalAlignment(TextHAlign align);
    TextHAlign getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlign align);
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    const std::string& getFontPath() const { return fontPath_; }
    float getFontSize() const { return fontSize_; }

    // Code points of the text (as Utf8 reads it), line feeds included.
    int getStringLength() const { return static_cast<int>(codepoints_.size()); }
    // The node of letter `i` (in code points) whose opacity can be set; null for a line feed or
    // out of range. The label owns it. A label draws its glyphs itself until a letter is first
    // asked for; from then on, until the text changes, every letter is a child node drawing its
    // own glyph (a label's letters are those nodes, so dumps leave them out: see isLetter).
    Node* getLetter(int i);
    // Whether `node` is one of the letter nodes of some label.
    static bool isLetter(const Node& node);
    // Lines after wrapping, and the code point index each one starts at.
    int getLineCount() const { return static_cast<int>(lineStarts_.size()); }
    const std::vector<int>& getLineStarts() const { return lineStarts_; }

    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    const char* typeName() const override { return "Label"; }
    std::string text() const override { return text_; }

private:
    class Letter;
    // One code point's glyph and its place: the box of its advance and the line, with its
    // lower-left corner at (x, y) in the label's space.
    struct PlacedGlyph {
        std::shared_ptr<const Texture> texture;  // null for line feeds and glyphs that draw nothing
        float left = 0;
        float top = 0;
        float x = 0;
        float y = 0;
        float advance = 0;
    };
    // Fetches the glyphs (text changed), drops the letter nodes, breaks the lines and places
    // the glyphs.
    void rebuildGlyphs();
    // Line breaks follow the text and the width; the rest (alignment, line height, box height)
    // only moves the glyphs.
    void breakLines();
    void placeGlyphs();
    // Makes the letter nodes, once per text.
    void makeLetters();
    void placeLetter(int i);
    // `world` maps the glyph's own box to design space.
    void drawGlyph(Renderer& renderer, const Transform& world, float opacity,
                   const PlacedGlyph& glyph) const;
    float advanceOf(char32_t c) const;

    std::string text_;
    std::u32string codepoints_;
    std::string fontPath_;
    float fontSize_ = 0;
    std::shared_ptr<Font> font_;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    float lineHeight_ = 0;
    Color4B textColor_{255, 255, 255, 255};
    std::vector<PlacedGlyph> glyphs_;
    float boxHeight_ = 0;  // a glyph box's height: the line height of the last layout
    float fontTop_ = 0;    // from a line's top to the font's line box top
    // Empty until a letter is asked for; then one per code point (null for line feeds).
    std::vector<std::shared_ptr<Letter>> letters_;
    std::vector<int> lineStarts_;
    std::vector<int> lineEnds_;  // past each line's last code point, its line feed left out
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace qm
