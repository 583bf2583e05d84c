/*
 * Turns PNG bytes into a bitmap of premultiplied pixels and reads single pixels back as
 * straight-alpha colours. Decoding fills the size and pixels first, and a bitmap is made only if
 * that succeeds.
 */
#include "cbitmap.h"

#include "pngdecoder.h"

namespace VSTGUI
{

std::shared_ptr<CBitmap> CBitmap::createFromPNG(const void* data, size_t size)
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    if (!decodePNG(data, size, width, height, pixels))
    {
        return nullptr;
    }
    return std::make_shared<CBitmap>(width, height, std::move(pixels));
}

CBitmap::CBitmap(int32_t width, int32_t height, std::vector<uint32_t> premultipliedPixels)
    : width(width), height(height), pixels(std::move(premultipliedPixels))
{
    // A short buffer is padded with transparent pixels and a long one cut, so the index computed
    // in getPixel stays inside the vector.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

CColor CBitmap::getPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        return kTransparentCColor;
    }
    const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
    const uint32_t a = p >> 24;
    if (a == 0)
    {
        return kTransparentCColor;
    }
    // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives 16384 / 128 = 128.
    auto unpremultiply = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
    return {unpremultiply((p >> 16) & 0xFF), unpremultiply((p >> 8) & 0xFF),
            unpremultiply(p & 0xFF), static_cast<uint8_t>(a)};
}

} // namespace VSTGUI
