// Characters counted as the host counts them, and the page rule the novel panels share.
#pragma once

#include <string>

namespace qm {
class Label;
}

class TextPager {
public:
    // Characters in `text` as the host counts them. A host that cannot count (it answers 0
    // for a text that is not empty) is replaced by our own count of code points, so the text
    // still shows.
    static int length(const std::string& text);
    // The character at `index`, from the host; our own code point when the host gives nothing.
    // An invalid UTF-8 byte is a character of its own, so a character is never split.
    static std::string characterAt(const std::string& text, int index);
    // Our own count: whole UTF-8 sequences, each stray byte on its own.
    static int codePointLength(const std::string& text);
    static std::string codePointAt(const std::string& text, int index);

    // Builds one page of `text` starting at `position` on `label`: characters are added until
    // the label is taller than 600 with the page ending in a line feed, or the text ends.
    // Advances `position` past the page and returns the page's text.
    static std::string buildPage(qm::Label& label, const std::string& text, int& position,
                                 int total);

    // A page may end only once the label is taller than this.
    static constexpr float kPageHeight = 600;
};
