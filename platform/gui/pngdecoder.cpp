/*
 * Decodes PNG bytes from memory with stb_image, whose implementation is compiled privately into
 * this unit. Four channels are requested whatever the file holds, then each pixel is premultiplied
 * and packed. The outputs change only after decoding has succeeded.
 */
#include "pngdecoder.h"

#include <climits>

// Only the PNG reader, from memory, and no floating-point formats.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace VSTGUI
{

bool decodePNG(const void* data, size_t size, int32_t& width, int32_t& height,
               std::vector<uint32_t>& pixels)
{
    // stb_image takes the length as an int, so anything larger is refused before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX))
    {
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size),
                                          &w, &h, &channels, 4);
    if (!rgba)
    {
        return false;
    }
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const stbi_uc* p = rgba + i * 4;
        const uint32_t a = p[3];
        // Adding 127 rounds to nearest: 101 at alpha 128 gives 13055 / 255 = 51, not 50.
        auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
        pixels[i] =
            (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
    }
    stbi_image_free(rgba);
    width = w;
    height = h;
    return true;
}

} // namespace VSTGUI
