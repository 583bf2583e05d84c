// Conversions between the kit's UTF-8 text and the code units others use. Invalid input
// becomes U+FFFD rather than failing.
#pragma once

#include <string>

namespace VSTGUI
{

std::u32string utf8ToUtf32(const std::string& text);
std::string utf32ToUtf8(const std::u32string& text);
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

} // namespace VSTGUI
