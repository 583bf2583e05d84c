// 16-byte class identifier built from four 32-bit words in the platform's byte layout.
#pragma once

#include "vst/funknown.h"

namespace Steinberg
{

class FUID
{
public:
    FUID();
    FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4);
    explicit FUID(const TUID uid);

    bool isValid() const;
    void from4Int(uint32 l1, uint32 l2, uint32 l3, uint32 l4);
    void to4Int(uint32& l1, uint32& l2, uint32& l3, uint32& l4) const;
    uint32 getLong1() const;
    uint32 getLong2() const;
    uint32 getLong3() const;
    uint32 getLong4() const;

    void toTUID(TUID result) const;
    const TUID& toTUID() const { return data; }

    // 32 upper-case hex digits of the four words, NUL-terminated (33 bytes).
    void toString(char8* string) const;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", NUL-terminated (39 bytes).
    void toRegistryString(char8* string) const;

    bool operator==(const FUID& other) const { return iidEqual(data, other.data); }
    bool operator!=(const FUID& other) const { return !(*this == other); }

private:
    TUID data;
};

} // namespace Steinberg
