// Feeds arbitrary bytes to the string table reader: it must never crash, and every value it
// keeps comes from a key it also kept, both trimmed as the table grammar says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/Localize.hpp"

namespace {

bool trimmed(const std::string& text) {
    static const std::string_view kTrimmed = " \t\v\r\n\"'";
    return text.empty() || (kTrimmed.find(text.front()) == std::string_view::npos &&
                            kTrimmed.find(text.back()) == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = Localize::parseTable(text);
    for (const auto& [key, value] : table) {
        if (!trimmed(key) || !trimmed(value)) std::abort();
        // A value ends at the entry's ';' and is cut at its first '='.
        if (key.find(';') != std::string::npos || value.find(';') != std::string::npos ||
            value.find('=') != std::string::npos || key.find('=') != std::string::npos)
            std::abort();
    }
    // The pieces the reader splits into never hold the delimiter and are trimmed.
    for (const auto& piece : Localize::split(std::string(text), ";"))
        if (piece.find(';') != std::string::npos || !trimmed(piece)) std::abort();
    return 0;
}
