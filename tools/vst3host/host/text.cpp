/*
 * Converts between the fixed-size text fields and binary ids of the interfaces and ordinary
 * strings. Reading stops at the terminator or the field's end, and output from UTF-16 stays
 * printable ASCII by escaping the rest. The two id formatters share uidWords, which evens out the
 * platform's byte order first.
 */
#include "host/text.h"

#include <cstdio>

namespace vst3host
{

std::string fixedText(const char8* field, size_t size)
{
    size_t length = 0;
    // The size is tested first, so a field filled to the end without a terminator is not read
    // past.
    while (length < size && field[length] != 0)
    {
        ++length;
    }
    return std::string(field, length);
}

std::string fixedText(const char16* field, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size && field[i] != 0; ++i)
    {
        const char16 unit = field[i];
        if (unit >= 0x20 && unit < 0x7F)
        {
            text += static_cast<char>(unit);
        }
        else
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04X", static_cast<unsigned>(unit));
            text += escaped;
        }
    }
    return text;
}

std::u16string toUtf16(std::string_view ascii)
{
    std::u16string text;
    text.reserve(ascii.size());
    for (char c : ascii)
    {
        // Going through unsigned char prevents sign extension: where char is signed, byte 0xE9
        // would otherwise become 0xFFE9.
        text += static_cast<char16>(static_cast<unsigned char>(c));
    }
    return text;
}

void copyUtf16(char16* field, size_t size, std::string_view ascii)
{
    if (size == 0)
    {
        return;
    }
    size_t i = 0;
    // Holds back one unit for the terminator: size 4 and "abcdef" store "abc" and 0.
    for (; i + 1 < size && i < ascii.size(); ++i)
    {
        field[i] = static_cast<char16>(static_cast<unsigned char>(ascii[i]));
    }
    field[i] = 0;
}

void uidWords(const TUID uid, uint32 words[4])
{
    const auto* b = reinterpret_cast<const unsigned char*>(uid);
    auto bigEndian = [b](int at)
    {
        // The casts come before the shifts because a byte of 0x80 or more shifted by 24 does not
        // fit a signed int.
        return static_cast<uint32>(b[at]) << 24 | static_cast<uint32>(b[at + 1]) << 16 |
               static_cast<uint32>(b[at + 2]) << 8 | static_cast<uint32>(b[at + 3]);
    };
#if VST_COM_COMPATIBLE
    // GUID memory layout: Data1, Data2 and Data3 little-endian.
    words[0] = static_cast<uint32>(b[3]) << 24 | static_cast<uint32>(b[2]) << 16 |
               static_cast<uint32>(b[1]) << 8 | static_cast<uint32>(b[0]);
    // Two 16-bit fields share this word, each swapped on its own: bytes 01 02 03 04 give
    // 0x02010403.
    words[1] = static_cast<uint32>(b[5]) << 24 | static_cast<uint32>(b[4]) << 16 |
               static_cast<uint32>(b[7]) << 8 | static_cast<uint32>(b[6]);
#else
    words[0] = bigEndian(0);
    words[1] = bigEndian(4);
#endif
    words[2] = bigEndian(8);
    words[3] = bigEndian(12);
}

std::string uidHex(const TUID uid)
{
    uint32 w[4];
    uidWords(uid, w);
    char text[33];
    std::snprintf(text, sizeof(text), "%08X%08X%08X%08X", w[0], w[1], w[2], w[3]);
    return text;
}

std::string uidGuid(const TUID uid)
{
    uint32 w[4];
    uidWords(uid, w);
    // 32 digits, four dashes, two braces and the terminator make 39.
    char text[39];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%04X-%04X%08X}", w[0], w[1] >> 16,
                  w[1] & 0xFFFF, w[2] >> 16, w[2] & 0xFFFF, w[3]);
    return text;
}

std::string bytesHex(const void* data, size_t size)
{
    const auto* b = static_cast<const unsigned char*>(data);
    std::string text;
    for (size_t i = 0; i < size; ++i)
    {
        char byte[4];
        // The space leads every byte but the first, so bytes 0 and 255 give "00 FF" with nothing
        // trailing.
        std::snprintf(byte, sizeof(byte), i == 0 ? "%02X" : " %02X", b[i]);
        text += byte;
    }
    return text;
}

} // namespace vst3host
