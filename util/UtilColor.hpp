// Colours written as 24-bit hexadecimal values.
#pragma once

#include <cstdint>

#include "engine/math/Color.hpp"

class UtilColor {
public:
    // 0xRRGGBB plus alpha; bits above the 24 colour bits are ignored.
    static qm::Color4B getColorForHex(int hex, uint8_t alpha);
};
