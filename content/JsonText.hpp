// Parsing of the documents the game reads: strict JSON, size-capped, without recursion.
#pragma once

#include <cstddef>
#include <string_view>

#include <rapidjson/fwd.h>

struct JsonText {
    // Bigger texts are refused before parsing: the real documents are a few hundred KiB.
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    // The text up to its first NUL byte (all of it when there is none).
    static std::string_view untilNul(std::string_view text);

    // Parses the text up to its first NUL byte into `document`. Strict JSON (no comments, no
    // trailing commas), parsed iteratively so deep nesting cannot exhaust the stack. False on
    // a syntax error or an oversized text; the caller logs "parse error!!".
    static bool parse(rapidjson::Document& document, std::string_view text);
};
