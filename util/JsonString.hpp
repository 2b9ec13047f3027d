// JSON string literals written by hand, so Japanese text passes through byte for byte.
#pragma once

#include <string>
#include <string_view>

class JsonString {
public:
    // `text` as a JSON string literal: quotes, backslashes and control characters escaped,
    // every other byte kept as it is.
    static std::string quote(std::string_view text);
    // Appends the single byte `c` as it stands inside a JSON string literal.
    static void appendEscaped(std::string& out, unsigned char c);
};
