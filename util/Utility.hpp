// The game's label maker, and printf-style formatting that survives patterns from outside.
#pragma once

#include <string>

#include <fmt/printf.h>

#include "engine/Color.hpp"
#include "engine/Label.hpp"

class Utility {
public:
    // A label in the localized font ("font" in the string table), left and top aligned,
    // wrapping at `width` and growing downward. Engine-owned; the caller places and adds it.
    static qm::LabelPtr createCustomLabel(const std::string& text, float fontSize, float width,
                                          qm::Color4B color);

    // printf-style formatting for patterns that come from tables or the remote document: a
    // pattern whose conversions do not fit its arguments gives the pattern back unformatted
    // instead of crashing.
    template <class... Args>
    static std::string format(const std::string& pattern, const Args&... args) {
        try {
            return fmt::sprintf(pattern, args...);
        } catch (const fmt::format_error&) {
            return pattern;
        }
    }
};
