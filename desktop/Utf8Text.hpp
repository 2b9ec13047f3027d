// Character counting and cutting in Unicode code points, as the phone's host does.
#pragma once

#include <string>
#include <string_view>

class Utf8Text {
public:
    // A byte that does not start a well-formed sequence counts as one character of its own,
    // so the pieces of any text always join back into it.
    static int length(std::string_view text);
    // `count` characters from character `start`; clipped to the text, "" when nothing is left.
    static std::string substring(std::string_view text, int start, int count);
    // Byte length of the character that starts at `pos` (at least 1).
    static size_t characterSize(std::string_view text, size_t pos);
};
