/*
 * Stores a 16-byte identifier and converts it to and from four 32-bit words and two text forms.
 * The byte order of the first eight bytes depends on VST_COM_COMPATIBLE, so the text functions go
 * through the getLong methods instead of reading bytes directly.
 */
#include "base/fuid.h"

#include <cstdio>
#include <cstring>

namespace Steinberg
{

FUID::FUID()
{
    std::memset(data, 0, sizeof(data));
}

FUID::FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
    from4Int(l1, l2, l3, l4);
}

FUID::FUID(const TUID uid)
{
    std::memcpy(data, uid, sizeof(data));
}

bool FUID::isValid() const
{
    // All zero bytes, as the default constructor leaves them, count as no identifier.
    static const TUID zero = {};
    return !iidEqual(data, zero);
}

void FUID::from4Int(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
    const TUID uid = INLINE_UID(l1, l2, l3, l4);
    std::memcpy(data, uid, sizeof(data));
}

namespace
{
uint32 bigEndianWord(const char* p)
{
    // Plain char may be signed, and a byte above 127 would then spill ones into the higher bits.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (uint32(b[0]) << 24) | (uint32(b[1]) << 16) | (uint32(b[2]) << 8) | uint32(b[3]);
}
} // namespace

uint32 FUID::getLong1() const
{
#if VST_COM_COMPATIBLE
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    return uint32(b[0]) | (uint32(b[1]) << 8) | (uint32(b[2]) << 16) | (uint32(b[3]) << 24);
#else
    return bigEndianWord(data);
#endif
}

uint32 FUID::getLong2() const
{
#if VST_COM_COMPATIBLE
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    // The COM layout keeps this word as two 16-bit halves, each with its low byte first:
    // 0x11223344 lies in memory as 22 11 44 33.
    return (uint32(b[5]) << 24) | (uint32(b[4]) << 16) | (uint32(b[7]) << 8) | uint32(b[6]);
#else
    return bigEndianWord(data + 4);
#endif
}

uint32 FUID::getLong3() const
{
    return bigEndianWord(data + 8);
}

uint32 FUID::getLong4() const
{
    return bigEndianWord(data + 12);
}

void FUID::to4Int(uint32& l1, uint32& l2, uint32& l3, uint32& l4) const
{
    l1 = getLong1();
    l2 = getLong2();
    l3 = getLong3();
    l4 = getLong4();
}

void FUID::toTUID(TUID result) const
{
    std::memcpy(result, data, sizeof(data));
}

void FUID::toString(char8* string) const
{
    std::snprintf(string, 33, "%08X%08X%08X%08X", getLong1(), getLong2(), getLong3(), getLong4());
}

void FUID::toRegistryString(char8* string) const
{
    const uint32 l2 = getLong2();
    const uint32 l3 = getLong3();
    // The last group of twelve digits joins the low half of the third word with the whole fourth
    // word.
    std::snprintf(string, 39, "{%08X-%04X-%04X-%04X-%04X%08X}", getLong1(), l2 >> 16, l2 & 0xFFFF,
                  l3 >> 16, l3 & 0xFFFF, getLong4());
}

} // namespace Steinberg
