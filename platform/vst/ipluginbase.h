// Plug-in lifecycle and the class factory with its records.
#pragma once

#include "funknown.h"

namespace Steinberg
{

// Lifecycle of both components. UI thread.
class IPluginBase : public FUnknown
{
public:
    virtual tresult PLUGIN_API initialize(FUnknown* context) = 0; // once, before anything else
    // The counterpart of initialize. An implementation drops here what it set up there, as
    // Component does with its buses.
    virtual tresult PLUGIN_API terminate() = 0;

    DECLARE_INTERFACE_IID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

// Passed across the binary interface, so the layout is fixed: 64 + 256 + 128 bytes of text put
// flags at 448, and its four bytes bring the size to 452.
struct PFactoryInfo
{
    // Single bits, combined with a bitwise or. Bit 2 is not used, so the values run 1, 2, 8, 16.
    enum FactoryFlags : int32
    {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,
        kLicenseCheck = 1 << 1,
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4
    };
    enum
    {
        kURLSize = 256,
        kEmailSize = 128,
        kNameSize = 64
    };

    // The text is held inside the record, not pointed to, so a plain assignment copies it whole
    // and leaves nothing to free.
    char8 vendor[kNameSize];
    char8 url[kURLSize];
    char8 email[kEmailSize];
    int32 flags;
};
// The checks stop the build when a changed field or packing setting would alter what the host
// reads.
static_assert(sizeof(PFactoryInfo) == 452, "PFactoryInfo size");
static_assert(offsetof(PFactoryInfo, vendor) == 0, "PFactoryInfo::vendor");
static_assert(offsetof(PFactoryInfo, url) == 64, "PFactoryInfo::url");
static_assert(offsetof(PFactoryInfo, email) == 320, "PFactoryInfo::email");
static_assert(offsetof(PFactoryInfo, flags) == 448, "PFactoryInfo::flags");

// Has the same fields at the same offsets as the start of PClassInfo2, adding up to 16 + 4 + 32 +
// 64 = 116 bytes.
struct PClassInfo
{
    enum ClassCardinality : int32
    {
        // The largest int32, so it acts as no practical limit on the number of instances.
        kManyInstances = 0x7FFFFFFF
    };
    enum
    {
        kCategorySize = 32,
        kNameSize = 64
    };

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];
};
static_assert(sizeof(PClassInfo) == 116, "PClassInfo size");
static_assert(offsetof(PClassInfo, cid) == 0, "PClassInfo::cid");
static_assert(offsetof(PClassInfo, cardinality) == 16, "PClassInfo::cardinality");
static_assert(offsetof(PClassInfo, category) == 20, "PClassInfo::category");
static_assert(offsetof(PClassInfo, name) == 52, "PClassInfo::name");

// Extends the 116 bytes of PClassInfo with flags, subcategories and three 64-byte texts: 116 + 4 +
// 128 + 192 = 440.
struct PClassInfo2
{
    enum
    {
        kCategorySize = 32,
        kNameSize = 64,
        kVendorSize = 64,
        kVersionSize = 64,
        kSubCategoriesSize = 128
    };

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char8 vendor[kVendorSize];
    char8 version[kVersionSize];
    char8 sdkVersion[kVersionSize];
};
static_assert(sizeof(PClassInfo2) == 440, "PClassInfo2 size");
// The size alone would not reveal a swap of vendor and version, which are equally long; the
// offsets do.
static_assert(offsetof(PClassInfo2, cid) == 0, "PClassInfo2::cid");
static_assert(offsetof(PClassInfo2, cardinality) == 16, "PClassInfo2::cardinality");
static_assert(offsetof(PClassInfo2, category) == 20, "PClassInfo2::category");
static_assert(offsetof(PClassInfo2, name) == 52, "PClassInfo2::name");
static_assert(offsetof(PClassInfo2, classFlags) == 116, "PClassInfo2::classFlags");
static_assert(offsetof(PClassInfo2, subCategories) == 120, "PClassInfo2::subCategories");
static_assert(offsetof(PClassInfo2, vendor) == 248, "PClassInfo2::vendor");
static_assert(offsetof(PClassInfo2, version) == 312, "PClassInfo2::version");
static_assert(offsetof(PClassInfo2, sdkVersion) == 376, "PClassInfo2::sdkVersion");

// The UTF-16 form. The array lengths count characters, so name takes 128 bytes and moves
// classFlags from 116 to 180. Category and subCategories remain 8-bit, which is why registerClass
// copies them unchanged and widens just the other texts.
struct PClassInfoW
{
    enum
    {
        kCategorySize = 32,
        kNameSize = 64,
        kVendorSize = 64,
        kVersionSize = 64,
        kSubCategoriesSize = 128
    };

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char16 name[kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char16 vendor[kVendorSize];
    char16 version[kVersionSize];
    char16 sdkVersion[kVersionSize];
};
static_assert(sizeof(PClassInfoW) == 696, "PClassInfoW size");
static_assert(offsetof(PClassInfoW, cid) == 0, "PClassInfoW::cid");
static_assert(offsetof(PClassInfoW, cardinality) == 16, "PClassInfoW::cardinality");
static_assert(offsetof(PClassInfoW, category) == 20, "PClassInfoW::category");
static_assert(offsetof(PClassInfoW, name) == 52, "PClassInfoW::name");
static_assert(offsetof(PClassInfoW, classFlags) == 180, "PClassInfoW::classFlags");
static_assert(offsetof(PClassInfoW, subCategories) == 184, "PClassInfoW::subCategories");
static_assert(offsetof(PClassInfoW, vendor) == 312, "PClassInfoW::vendor");
static_assert(offsetof(PClassInfoW, version) == 440, "PClassInfoW::version");
static_assert(offsetof(PClassInfoW, sdkVersion) == 568, "PClassInfoW::sdkVersion");

// Component class flags (PClassInfo2::classFlags).
enum ComponentFlags : uint32
{
    // Bits to be combined in classFlags of both the 8-bit and the UTF-16 record.
    kDistributable = 1 << 0,
    kSimpleModeSupported = 1 << 1
};

// The module's class factory. Any thread the host chooses; one call at a time.
class IPluginFactory : public FUnknown
{
public:
    // Takes slot 3, right after the three of FUnknown; the methods below follow in declaration
    // order up to slot 6.
    virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
    // Valid indexes for the info calls run from 0 to this count minus one.
    virtual int32 PLUGIN_API countClasses() = 0;
    virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
    // Both ids are typed as strings but carry 16 raw bytes. On success the caller owns one
    // reference to the object in obj.
    virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) = 0;

    DECLARE_INTERFACE_IID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

// Extends the factory by appending a slot, so the earlier ones stay where existing hosts expect
// them. A caller has to ask queryInterface for this id before using the new slot.
class IPluginFactory2 : public IPluginFactory
{
public:
    virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;

    DECLARE_INTERFACE_IID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

class IPluginFactory3 : public IPluginFactory2
{
public:
    // Takes slot 8, after getClassInfo2 in slot 7. New methods belong in a further derived
    // interface with its own id, not in this one.
    virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    // An implementation may decline, as CPluginFactory does with kNotImplemented, so a caller
    // should not depend on success.
    virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;

    DECLARE_INTERFACE_IID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

} // namespace Steinberg

// The module's one required export.
extern "C"
{
    using GetFactoryProc = Steinberg::IPluginFactory*(PLUGIN_API*)();
}
