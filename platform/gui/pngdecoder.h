// The one PNG decoder of the kit, the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VSTGUI
{

// Decodes a PNG into premultiplied 32-bit pixels, each 0xAARRGGBB in native byte order, rows
// top first without padding. False for anything that is not a PNG of a sane size.
bool decodePNG(const void* data, size_t size, int32_t& width, int32_t& height,
               std::vector<uint32_t>& pixels);

} // namespace VSTGUI
