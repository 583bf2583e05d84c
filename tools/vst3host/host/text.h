// Text and identifier formatting for what crosses the boundary.
#pragma once

#include "vst/funknown.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vst3host
{

using namespace Steinberg;

// An 8-bit field of `size` bytes that may lack its terminating zero.
std::string fixedText(const char8* field, size_t size);
template <size_t N> std::string fixedText(const char8 (&field)[N])
{
    return fixedText(field, N);
}

// A UTF-16 field of `size` units, up to its first zero unit. Units outside ASCII are written
// as \uXXXX so nothing the module answers is hidden.
std::string fixedText(const char16* field, size_t size);
template <size_t N> std::string fixedText(const char16 (&field)[N])
{
    return fixedText(field, N);
}

std::u16string toUtf16(std::string_view ascii);

// Copies one unit per byte and always terminates; `size` counts units.
void copyUtf16(char16* field, size_t size, std::string_view ascii);

// The four 32-bit words of an identifier, read in the platform's byte order.
void uidWords(const TUID uid, uint32 words[4]);
// 32 upper-case hex digits of the four words.
std::string uidHex(const TUID uid);
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
std::string uidGuid(const TUID uid);
// The bytes in memory order, "C7 4D 52 ...".
std::string bytesHex(const void* data, size_t size);

} // namespace vst3host
