// Hexadecimal colour values to engine colours.
#include "util/UtilColor.hpp"

// Shifts and masks red, green and blue out of one integer, so 0xFF8000 gives 255, 128, 0; alpha
// passes through unchanged.
qm::Color4B UtilColor::getColorForHex(int hex, uint8_t alpha) {
    const auto value = static_cast<uint32_t>(hex);
    return {static_cast<uint8_t>((value >> 16) & 0xff), static_cast<uint8_t>((value >> 8) & 0xff),
            static_cast<uint8_t>(value & 0xff), alpha};
}
