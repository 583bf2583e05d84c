// 8-bit RGBA colours, straight (not premultiplied) alpha.
#pragma once

#include <cstdint>

namespace VSTGUI
{

// Holds a colour as four bytes, opaque black by default. Equality compares all four, so two
// colours with alpha 0 still differ when their red, green or blue do.
struct CColor
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    constexpr CColor() = default;
    constexpr CColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha)
    {
    }

    bool operator==(const CColor& c) const
    {
        return red == c.red && green == c.green && blue == c.blue && alpha == c.alpha;
    }
    bool operator!=(const CColor& c) const { return !(*this == c); }
};

// Alpha is spelled out here because the constructor defaults it to 255, which makes the constants
// below opaque.
inline constexpr CColor kTransparentCColor{0, 0, 0, 0};
inline constexpr CColor kBlackCColor{0, 0, 0};
inline constexpr CColor kWhiteCColor{255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127};
inline constexpr CColor kGreenCColor{0, 255, 0};

} // namespace VSTGUI
