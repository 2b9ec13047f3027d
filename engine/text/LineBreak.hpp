// Where a line of a label may break: Japanese between any two characters, Latin at spaces,
// with the marks that never start or end a line kept from doing so.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace qm {

// The classes follow the Japanese layout requirements and UAX #14 in its strict form: closing
// brackets and quotes, stops, commas, small kana, iteration and sound marks, prolonged sound
// marks, wave dashes, hyphens and postfix units never start a line; opening brackets and
// quotes and prefix signs never end one; Western quotation marks stick to both neighbours.
class LineBreak {
public:
    // Whether a line may begin at text[at], for 0 < at < text.size().
    static bool allowedBefore(std::u32string_view text, std::size_t at);
    // Spaces never start a line: they hang past the end of the line they follow.
    static bool isSpace(char32_t c);
    // Characters set in full-width boxes.
    static bool isWide(char32_t c);

    // One line of wrapped text: code points [start, end), its line feed left out.
    struct Line {
        int start = 0;
        int end = 0;
    };
    // The lines of `text` no wider than `width` (0: no limit), given each code point's advance.
    // A line feed ends its line; a line breaks at its last allowed place, a word longer than
    // the line where it overflows; spaces hang past the end. Empty text is one empty line.
    static std::vector<Line> wrap(std::u32string_view text, float width,
                                  const std::function<float(std::size_t)>& advance);
};

}  // namespace qm
