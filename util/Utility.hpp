// The game's label maker, and printf-style formatting that survives patterns from outside.
#pragma once

#include <string>

#include <fmt/printf.h>

#include "engine/math/Color.hpp"
#include "engine/text/Label.hpp"

class Utility {
public:
    // A label in the localized font ("font" in the string table), left and top aligned,
    // wrapping at `width` and growing downward. Engine-owned; the caller places and adds it.
    static qm::LabelPtr createCustomLabel(const std::string& text, float fontSize, float width,
                                          qm::Color4B color);

    // printf-style formatting for patterns that come from tables or the remote document: a
    // pattern whose conversions do not fit its arguments, or that asks for a field wider or
    // more precise than kMaxField (or sized by an argument, "*"), gives the pattern back
    // unformatted instead of crashing or allocating what it asks for.
    template <class... Args>
    static std::string format(const std::string& pattern, const Args&... args) {
        if (!hasSaneFields(pattern)) return pattern;
        try {
            return fmt::sprintf(pattern, args...);
        } catch (const fmt::format_error&) {
            return pattern;
        }
    }

    // No text of ours needs a wider field; "%999999999d" would ask for a gigabyte.
    static constexpr long kMaxField = 256;
    // True when every conversion's width and precision are written out and within kMaxField.
    static bool hasSaneFields(const std::string& pattern);
};
