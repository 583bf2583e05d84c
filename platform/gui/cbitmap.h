// A decoded bitmap, shared by the views that draw it.
#pragma once

#include "ccolor.h"
#include "crect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VSTGUI
{

class CBitmap
{
public:
    // Null when the bytes are no decodable PNG.
    static std::shared_ptr<CBitmap> createFromPNG(const void* data, size_t size);

    CBitmap(int32_t width, int32_t height, std::vector<uint32_t> premultipliedPixels);

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    int32_t getPixelWidth() const { return width; }
    int32_t getPixelHeight() const { return height; }
    // 0xAARRGGBB premultiplied, native byte order, width pixels per row: the layout that both
    // cairo's ARGB32 and Direct2D's premultiplied BGRA read without conversion.
    const uint32_t* getPixels() const { return pixels.data(); }
    // Straight alpha.
    CColor getPixel(int32_t x, int32_t y) const;

private:
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
};

} // namespace VSTGUI
