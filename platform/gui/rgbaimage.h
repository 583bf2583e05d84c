// A picture as 8-bit RGBA rows, straight alpha: what a rendered editor is handed out as.
#pragma once

#include "ccolor.h"

#include <cstdint>
#include <vector>

namespace VSTGUI
{

struct RGBAImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels; // width * 4 bytes per row, top row first

    CColor getPixel(int32_t x, int32_t y) const
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace VSTGUI
