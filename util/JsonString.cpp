// JSON string literals written by hand, so Japanese text passes through byte for byte.
#include "util/JsonString.hpp"

#include <fmt/format.h>

// Works byte by byte, so empty text gives just the two quotes.
std::string JsonString::quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) appendEscaped(out, c);
    return out + "\"";
}

// The unsigned type matters: UTF-8 bytes from 0x80 up would be negative as signed chars and pass
// the control test below.
void JsonString::appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += fmt::format("\\u{:04x}", c);
            } else {
                out += static_cast<char>(c);
            }
    }
}
