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
    // Characters `start` to `total` of `text`, in one host call; our own cut when the host
    // gives nothing. The host's pieces join back into the text, so this is the text's bytes
    // from that character on.
    static std::string rest(const std::string& text, int start, int total);

    // Builds one page of `text` starting at `position` on `label`: characters are added until
    // the label is taller than 600 with the page ending in a line feed, or the text ends.
    // Advances `position` past the page and returns the page's text.
    static std::string buildPage(qm::Label& label, const std::string& text, int& position,
                                 int total);

    // A page may end only once the label is taller than this.
    static constexpr float kPageHeight = 600;
};
