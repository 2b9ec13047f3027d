// A text label in a TrueType font with our own line breaking: Japanese breaks between any two
// characters except before closing punctuation, Latin at spaces. Layout runs once per change,
// never per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Node.hpp"
#include "engine/TextAlign.hpp"

namespace qm {

class Font;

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

    // Code points of the text, line feeds included.
    int getStringLength() const { return static_cast<int>(codepoints_.size()); }
    // The node of letter `i` (in code points) whose opacity can be set; null for a line feed or
    // out of range. The label owns it.
    Node* getLetter(int i);
    // Lines after wrapping, and the code point index each one starts at.
    int getLineCount() const { return static_cast<int>(lineStarts_.size()); }
    const std::vector<int>& getLineStarts() const { return lineStarts_; }

    // The text as code points; invalid UTF-8 bytes become U+FFFD.
    static std::u32string decodeUtf8(const std::string& text);

    const char* typeName() const override { return "Label"; }
    std::string text() const override { return text_; }

private:
    class Letter;
    // Rebuilds the letter nodes (text changed) and places them (any change).
    void rebuildLetters();
    void layout();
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
    std::vector<std::shared_ptr<Letter>> letters_;
    std::vector<int> lineStarts_;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace qm
