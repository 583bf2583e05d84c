// Basic types, result codes, identifiers and FUnknown: everything that differs per
// platform in the binary interface lives here and nowhere else.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
// Caller and implementer must agree on the calling convention. On 32-bit Windows the called
// function removes the arguments from the stack, so a method declared without this macro would
// corrupt it.
#define PLUGIN_API __stdcall
// Selects both the byte order of INLINE_UID and the set of result codes. For the words 0x22888DDB
// and 0x156E45AE the COM order stores DB 8D 88 22 6E 15 AE 45.
#define VST_COM_COMPATIBLE 1
#else
#define PLUGIN_API
// The same two words are stored here as 22 88 8D DB 15 6E 45 AE.
#define VST_COM_COMPATIBLE 0
#endif

namespace Steinberg
{

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TSize = int64;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using TChar = char16;
using FIDString = const char8*;
using CStringA = const char8*;
using tresult = int32;
using String128 = TChar[128];

// A TUID is 16 raw bytes, always compared byte for byte.
using TUID = char[16];

#if VST_COM_COMPATIBLE
// COM order: Data1 little-endian, Data2 and Data3 little-endian, the rest as written.
#define INLINE_UID(l1, l2, l3, l4)                                                                 \
    {                                                                                              \
        static_cast<char>((l1)&0xFF), static_cast<char>(((l1) >> 8) & 0xFF),                       \
            static_cast<char>(((l1) >> 16) & 0xFF), static_cast<char>(((l1) >> 24) & 0xFF),        \
            static_cast<char>(((l2) >> 16) & 0xFF), static_cast<char>(((l2) >> 24) & 0xFF),        \
            static_cast<char>((l2)&0xFF), static_cast<char>(((l2) >> 8) & 0xFF),                   \
            static_cast<char>(((l3) >> 24) & 0xFF), static_cast<char>(((l3) >> 16) & 0xFF),        \
            static_cast<char>(((l3) >> 8) & 0xFF), static_cast<char>((l3)&0xFF),                   \
            static_cast<char>(((l4) >> 24) & 0xFF), static_cast<char>(((l4) >> 16) & 0xFF),        \
            static_cast<char>(((l4) >> 8) & 0xFF), static_cast<char>((l4)&0xFF)                    \
    }
#else
// Every word most significant byte first.
#define INLINE_UID(l1, l2, l3, l4)                                                                 \
    {                                                                                              \
        static_cast<char>(((l1) >> 24) & 0xFF), static_cast<char>(((l1) >> 16) & 0xFF),            \
            static_cast<char>(((l1) >> 8) & 0xFF), static_cast<char>((l1)&0xFF),                   \
            static_cast<char>(((l2) >> 24) & 0xFF), static_cast<char>(((l2) >> 16) & 0xFF),        \
            static_cast<char>(((l2) >> 8) & 0xFF), static_cast<char>((l2)&0xFF),                   \
            static_cast<char>(((l3) >> 24) & 0xFF), static_cast<char>(((l3) >> 16) & 0xFF),        \
            static_cast<char>(((l3) >> 8) & 0xFF), static_cast<char>((l3)&0xFF),                   \
            static_cast<char>(((l4) >> 24) & 0xFF), static_cast<char>(((l4) >> 16) & 0xFF),        \
            static_cast<char>(((l4) >> 8) & 0xFF), static_cast<char>((l4)&0xFF)                    \
    }
#endif

// Declares an interface's identifier as a member, on the line after its slots.
#define DECLARE_INTERFACE_IID(l1, l2, l3, l4) static constexpr TUID iid = INLINE_UID(l1, l2, l3, l4)

#if VST_COM_COMPATIBLE
// These are HRESULT values, where failures have the top bit set and so are negative as int32. The
// casts are needed because constants such as 0x80004002 do not fit a signed 32-bit value.
enum : tresult
{
    kNoInterface = static_cast<tresult>(0x80004002L),
    kResultOk = static_cast<tresult>(0x00000000L),
    kResultTrue = kResultOk,
    // Not negative, so a COM-style sign test counts it as success; compare with kResultOk to tell
    // the two apart.
    kResultFalse = static_cast<tresult>(0x00000001L),
    kInvalidArgument = static_cast<tresult>(0x80070057L),
    kNotImplemented = static_cast<tresult>(0x80004001L),
    kInternalError = static_cast<tresult>(0x80004005L),
    kNotInitialized = static_cast<tresult>(0x8000FFFFL),
    kOutOfMemory = static_cast<tresult>(0x8007000EL)
};
#else
// Small numbers replace the HRESULT values, and kNoInterface is the one negative code. A sign test
// would miss the other failures, so compare by name: kNotImplemented is 3 here but 0x80004001 in
// the COM set.
enum : tresult
{
    kNoInterface = -1,
    kResultOk = 0,
    // An alias, so a switch cannot have separate cases for kResultTrue and kResultOk.
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6
};
#endif

// Byte-wise identifier comparison; never compare as host-order words.
inline bool iidEqual(const void* a, const void* b)
{
    // Taking void pointers lets TUID arrays and FIDString arguments be compared alike. Both must
    // point to at least 16 readable bytes.
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    // The fixed length matters: identifiers may contain zero bytes, as FUnknown's does, and a
    // string comparison would stop there.
    for (int i = 0; i < 16; ++i)
    {
        if (x[i] != y[i])
        {
            return false;
        }
    }
    return true;
}

// Slots 0-2 of every interface. Any thread.
class FUnknown
{
public:
    // The order of these three declarations fixes their slots in the binary interface, so they
    // must not be moved or have others put between them.
    virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
    virtual uint32 PLUGIN_API addRef() = 0;
    // There is no virtual destructor, so an object is given up through this call and not by
    // deleting an interface pointer.
    virtual uint32 PLUGIN_API release() = 0;

    // The value of COM's IUnknown. Its first eight bytes are zero and the last eight are written
    // alike in both orders, so it is identical on every platform. Being static, it adds no slot.
    DECLARE_INTERFACE_IID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

} // namespace Steinberg
