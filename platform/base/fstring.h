// Text: bounded UTF-16 buffers (UString) and an owning 8-bit/UTF-16 string (String).
#pragma once

#include "vst/funknown.h"

#include <string>

namespace Steinberg
{

int32 strlen16(const char16* s);

// A view on a caller's fixed UTF-16 buffer of `size` units.
class UString
{
public:
    UString(char16* buffer, int32 size) : thisBuffer(buffer), thisSize(size) {}

    // Copy up to the terminating zero, at most the buffer's size (or srcSize units when
    // given), then set the buffer's last unit to zero.
    UString& assign(const char16* src, int32 srcSize = -1);
    // The same from 8-bit text, one unit per byte.
    UString& fromAscii(const char8* src, int32 srcSize = -1);
    // Narrows into an 8-bit buffer of dstSize bytes; units above 127 become '?'.
    const UString& toAscii(char8* dst, int32 dstSize) const;

    int32 getLength() const;
    int32 getSize() const { return thisSize; }
    operator const char16*() const { return thisBuffer; }

protected:
    char16* thisBuffer;
    int32 thisSize;
};

template <int32 N> class UStringBuffer : public UString
{
public:
    UStringBuffer() : UString(data, N) { data[0] = 0; }
    explicit UStringBuffer(const char8* ascii) : UStringBuffer() { fromAscii(ascii); }

private:
    char16 data[N];
};

using UString128 = UStringBuffer<128>;

class String
{
public:
    String() = default;
    String(const char8* ascii); // NOLINT: implicit like the text it wraps
    String(const char16* text); // NOLINT
    String(const String&) = default;
    String& operator=(const String&) = default;

    // Replaces the text with the formatted 8-bit result.
    String& printf(const char8* format, ...);
    String& assign(const char8* ascii);
    String& assign(const char16* text);

    const char16* text16() const { return wide.c_str(); }
    const char8* text8() const;
    int32 length() const { return static_cast<int32>(wide.size()); }
    bool isEmpty() const { return wide.empty(); }

    // Reads a number from offset on: the first comma counts as a decimal point, and each
    // position is tried in turn (as "%lf" would read it) until one yields a number.
    bool scanFloat(double& value, uint32 offset = 0, bool scanToEnd = true) const;

    bool operator==(const String& other) const { return wide == other.wide; }

private:
    std::u16string wide;
    mutable std::string narrow;
};

} // namespace Steinberg
