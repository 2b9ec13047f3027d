// Hexadecimal colours: byte order, alpha, and bits beyond the colour.
#include <gtest/gtest.h>

#include "util/UtilColor.hpp"

// Checks that getColorForHex takes red, green and blue from the low 24 bits, ignores the bits
// above them and passes alpha through: 0x7f123456 with alpha 200 gives 0x12, 0x34, 0x56, 200.
TEST(UtilColor, SplitsTheValueIntoRedGreenBlueAndKeepsTheAlpha) {
    const struct {
        int hex;
        uint8_t alpha;
        qm::Color4B expected;
    } cases[] = {
        {0x000000, 0, {0, 0, 0, 0}},
        {0xff8000, 255, {255, 128, 0, 255}},
        {0x123456, 10, {0x12, 0x34, 0x56, 10}},
        {0x7f123456, 200, {0x12, 0x34, 0x56, 200}},
        {-1, 128, {255, 255, 255, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(UtilColor::getColorForHex(c.hex, c.alpha), c.expected);
    }
}
