/*
 * Copies and converts text between 8-bit and UTF-16 form, either into a caller's fixed buffer
 * (UString) or into owned storage (String). Widening maps each byte to one unit, and narrowing
 * replaces units above 127 with a question mark; no UTF-8 is decoded. String keeps the UTF-16 form
 * as its real content and derives the 8-bit form on request.
 */
#include "base/fstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace Steinberg
{

int32 strlen16(const char16* s)
{
    int32 n = 0;
    if (s)
    {
        while (s[n] != 0)
        {
            ++n;
        }
    }
    return n;
}

UString& UString::assign(const char16* src, int32 srcSize)
{
    if (!thisBuffer || thisSize <= 0)
    {
        return *this;
    }
    // A negative or oversized srcSize falls back to the buffer size.
    const int32 count = (srcSize < 0 || srcSize > thisSize) ? thisSize : srcSize;
    int32 i = 0;
    if (src)
    {
        for (; i < count && src[i] != 0; ++i)
        {
            thisBuffer[i] = src[i];
        }
    }
    if (i < thisSize)
    {
        thisBuffer[i] = 0;
    }
    // Cuts text that filled the buffer: "abcdef" into four units first stores "abcd", then becomes
    // "abc".
    thisBuffer[thisSize - 1] = 0;
    return *this;
}

UString& UString::fromAscii(const char8* src, int32 srcSize)
{
    if (!thisBuffer || thisSize <= 0)
    {
        return *this;
    }
    const int32 count = (srcSize < 0 || srcSize > thisSize) ? thisSize : srcSize;
    int32 i = 0;
    if (src)
    {
        for (; i < count && src[i] != 0; ++i)
        {
            // The unsigned step prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
            thisBuffer[i] = static_cast<char16>(static_cast<unsigned char>(src[i]));
        }
    }
    if (i < thisSize)
    {
        thisBuffer[i] = 0;
    }
    thisBuffer[thisSize - 1] = 0;
    return *this;
}

const UString& UString::toAscii(char8* dst, int32 dstSize) const
{
    if (!dst || dstSize <= 0)
    {
        return *this;
    }
    int32 i = 0;
    for (; i < dstSize - 1 && i < thisSize && thisBuffer[i] != 0; ++i)
    {
        dst[i] = thisBuffer[i] < 128 ? static_cast<char8>(thisBuffer[i]) : '?';
    }
    dst[i] = 0;
    return *this;
}

int32 UString::getLength() const
{
    int32 n = 0;
    while (n < thisSize && thisBuffer[n] != 0)
    {
        ++n;
    }
    return n;
}

String::String(const char8* ascii)
{
    assign(ascii);
}

String::String(const char16* text)
{
    assign(text);
}

String& String::assign(const char8* ascii)
{
    wide.clear();
    for (const char8* p = ascii; p && *p; ++p)
    {
        wide.push_back(static_cast<char16>(static_cast<unsigned char>(*p)));
    }
    return *this;
}

String& String::assign(const char16* text)
{
    // A u16string must not be built from a null pointer, so null is turned into empty text here.
    wide = text ? std::u16string(text) : std::u16string();
    return *this;
}

String& String::printf(const char8* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    // The measuring pass uses up its argument list, so the second pass needs its own.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0)
    {
        va_end(args);
        return assign("");
    }
    // vsnprintf does not count the terminating zero in its result, hence the extra byte.
    std::vector<char8> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return assign(buffer.data());
}

const char8* String::text8() const
{
    // The returned pointer refers to this member and is valid only until the next text8() call or
    // the end of the string.
    narrow.clear();
    for (char16 c : wide)
    {
        narrow.push_back(c < 128 ? static_cast<char8>(c) : '?');
    }
    return narrow.c_str();
}

bool String::scanFloat(double& value, uint32 offset, bool scanToEnd) const
{
    if (offset >= wide.size())
    {
        return false;
    }
    std::string text;
    bool commaSeen = false;
    for (size_t i = offset; i < wide.size(); ++i)
    {
        char16 c = wide[i];
        if (c == u',' && !commaSeen)
        {
            c = u'.';
            commaSeen = true;
        }
        // One character per unit keeps positions aligned. "x 1,5" becomes "x 1.5" and yields 1.5,
        // while in "1,234,5" the second comma stays and ends the number at 1.234.
        text.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    for (size_t pos = 0; pos < text.size(); ++pos)
    {
        double result = 0.0;
        if (std::sscanf(text.c_str() + pos, "%lf", &result) == 1)
        {
            value = result;
            return true;
        }
        if (!scanToEnd)
        {
            break;
        }
    }
    // value is left untouched when no number is found.
    return false;
}

} // namespace Steinberg
