// The class factory as a host's scan reads it: reference cycle, records, creation.
#include "hosttest.h"

#include "host/text.h"

#include <cstring>
#include <vector>

namespace hosttest
{
namespace
{

// The whole record of each class, written out field by field.
struct ClassRow
{
    int32 index;
    // Points to 16 raw bytes, not a terminated text.
    const unsigned char* cid;
    const char* category;
    const char* name;
    uint32 classFlags;
    const char* subCategories;
};

// In the order the factory must list them, since the tests ask for each class by its index.
const ClassRow classRows[] = {
    {0, processorCid, "Audio Module Class", "VORN", 1, "Fx|Spatial"},
    {1, controllerCid, "Component Controller Class", "VORNController", 0, ""},
};

const char* const kVersion = "2.1.4.121";
const char* const kSdkVersion = "VST 3.6.14";

// Copies the characters without a terminator. The field must be zeroed beforehand, and the text
// must be shorter than N so that a zero remains after it.
template <size_t N> void put(char8 (&field)[N], const char* text)
{
    std::memcpy(field, text, std::strlen(text));
}

// The overload for 16-bit fields, under the same conditions. Each char becomes one unit, which is
// right for the ASCII texts used here.
template <size_t N> void put(char16 (&field)[N], const char* text)
{
    for (size_t i = 0; text[i]; ++i)
    {
        field[i] = static_cast<char16>(text[i]);
    }
}

// Builds the record a host should receive. It starts from all zeros, so padding, the rest of each
// text field and the vendor field, which is not set here, are expected to be zero too.
PClassInfo2 expectedRecord(const ClassRow& row)
{
    PClassInfo2 info;
    std::memset(&info, 0, sizeof(info));
    std::memcpy(info.cid, row.cid, 16);
    info.cardinality = 0x7FFFFFFF;
    put(info.category, row.category);
    put(info.name, row.name);
    info.classFlags = row.classFlags;
    put(info.subCategories, row.subCategories);
    put(info.version, kVersion);
    put(info.sdkVersion, kSdkVersion);
    return info;
}

// The same record in its wide form. The field's type picks the put overload: category and
// subCategories remain 8-bit, while name, version and sdkVersion are widened.
PClassInfoW expectedUnicodeRecord(const ClassRow& row)
{
    PClassInfoW info;
    std::memset(&info, 0, sizeof(info));
    std::memcpy(info.cid, row.cid, 16);
    info.cardinality = 0x7FFFFFFF;
    put(info.category, row.category);
    put(info.name, row.name);
    info.classFlags = row.classFlags;
    put(info.subCategories, row.subCategories);
    put(info.version, kVersion);
    put(info.sdkVersion, kSdkVersion);
    return info;
}

// Field-by-field messages first, so a mismatch says where; then the bytes, which also cover
// padding and the zeros after each text.
void expectSameRecord(const PClassInfo2& expected, const PClassInfo2& got)
{
    using vst3host::bytesHex;
    using vst3host::fixedText;
    // Compared as hex text so that a mismatch prints the bytes.
    EXPECT_EQ(bytesHex(expected.cid, 16), bytesHex(got.cid, 16));
    EXPECT_EQ(expected.cardinality, got.cardinality);
    EXPECT_EQ(fixedText(expected.category), fixedText(got.category));
    EXPECT_EQ(fixedText(expected.name), fixedText(got.name));
    EXPECT_EQ(expected.classFlags, got.classFlags);
    EXPECT_EQ(fixedText(expected.subCategories), fixedText(got.subCategories));
    EXPECT_EQ(fixedText(expected.vendor), fixedText(got.vendor));
    EXPECT_EQ(fixedText(expected.version), fixedText(got.version));
    EXPECT_EQ(fixedText(expected.sdkVersion), fixedText(got.sdkVersion));
    // Works only if both records were written in full: the expected one starts zeroed, and the
    // getter has to overwrite whatever the caller filled in.
    EXPECT_EQ(0, std::memcmp(&expected, &got, sizeof(got))) << "bytes differ";
}

// Every record through every getter the factory offers, in class order.
struct Records
{
    PFactoryInfo vendor;
    int32 count;
    // One entry per class: the bytes of its PClassInfo2 followed by those of its PClassInfoW.
    std::vector<std::vector<uint8>> classes;
};

// Copies everything out by value, so the result can still be compared after the factory is gone.
// The extra interface references end with this function, which the exact counts in the lifetime
// test depend on.
Records readRecords(IPluginFactory* factory)
{
    Records records;
    // Zeroed because the caller compares raw bytes; stack leftovers in anything the getter skips
    // would make equal records differ.
    std::memset(&records.vendor, 0, sizeof(records.vendor));
    EXPECT_RESULT(kResultOk, factory->getFactoryInfo(&records.vendor));
    records.count = factory->countClasses();
    auto factory2 = queryFace<IPluginFactory2>(factory);
    auto factory3 = queryFace<IPluginFactory3>(factory);
    EXPECT_TRUE(factory2 && factory3);
    // The pointers are tested again because EXPECT_TRUE does not stop the function. A missing
    // interface leaves classes empty instead of causing a call through null.
    for (int32 i = 0; i < records.count && factory2 && factory3; ++i)
    {
        PClassInfo2 info;
        PClassInfoW wide;
        std::memset(&info, 0, sizeof(info));
        std::memset(&wide, 0, sizeof(wide));
        EXPECT_RESULT(kResultOk, factory2->getClassInfo2(i, &info));
        EXPECT_RESULT(kResultOk, factory3->getClassInfoUnicode(i, &wide));
        std::vector<uint8> bytes(sizeof(info) + sizeof(wide));
        std::memcpy(bytes.data(), &info, sizeof(info));
        std::memcpy(bytes.data() + sizeof(info), &wide, sizeof(wide));
        records.classes.push_back(bytes);
    }
    return records;
}

using FactoryTest = HostTest;

// A plain TEST, because the fixture's own factory reference would shift every count here. The
// host's references go 1, 2 with the second call, 3 with addRef, then back down to 0, after which
// a new factory must start again at 1.
TEST(FactoryLifetime, SameFactoryWhileAliveAndANewOneAfterTheLastRelease)
{
    ASSERT_NE(module(), nullptr) << loadError();
    auto getFactory = reinterpret_cast<GetFactoryProc>(module()->symbol("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);

    // No test holds a factory between tests, so the first call builds one.
    IPluginFactory* first = getFactory();
    ASSERT_NE(first, nullptr);
    IPluginFactory* second = getFactory();
    EXPECT_EQ(first, second) << "a second GetPluginFactory built another factory";
    EXPECT_EQ(3u, first->addRef());
    EXPECT_EQ(2u, first->release());
    // Read while the factory is still alive; after the last release below, neither first nor
    // second may be used.
    const Records before = readRecords(first);
    EXPECT_EQ(1u, second->release());
    EXPECT_EQ(0u, first->release()) << "the host's references were not the only ones";

    IPluginFactory* rebuilt = getFactory();
    ASSERT_NE(rebuilt, nullptr);
    // addRef answers the new count, so 2 means the factory was handed over with exactly one
    // reference. Its address is not compared with the old one, since the allocator may reuse the
    // memory.
    EXPECT_EQ(2u, rebuilt->addRef()) << "the rebuilt factory does not start with one reference";
    EXPECT_EQ(1u, rebuilt->release());
    const Records after = readRecords(rebuilt);
    EXPECT_EQ(0, std::memcmp(&before.vendor, &after.vendor, sizeof(PFactoryInfo)));
    EXPECT_EQ(before.count, after.count);
    EXPECT_EQ(before.classes, after.classes) << "the rebuilt factory's records differ";
    // Leaves no factory behind, so a later first call builds a fresh one again.
    EXPECT_EQ(0u, rebuilt->release());
}

TEST_F(FactoryTest, VendorRecordAndClassCount)
{
    PFactoryInfo info;
    // Non-zero filling, so a text copied without its trailing zeros is noticed.
    std::memset(&info, 0xEE, sizeof(info));
    ASSERT_RESULT(kResultOk, factory->getFactoryInfo(&info));

    char8 vendor[64] = {};
    put(vendor, "Dorvane Post");
    // Compares the full 64 bytes, so the zeros after the name count as well.
    EXPECT_EQ(0, std::memcmp(vendor, info.vendor, sizeof(vendor)))
        << vst3host::bytesHex(info.vendor, sizeof(info.vendor));
    EXPECT_EQ(16, info.flags) << "kUnicode";

    // The address and mail address are the maker's; each must be a text padded with zeros.
    struct Field
    {
        const char* name;
        const char8* bytes;
        size_t size;
        // What the text must begin with; an empty prefix fits any text.
        const char* prefix;
    };
    for (const Field& field : {Field{"url", info.url, sizeof(info.url), ""},
                               Field{"email", info.email, sizeof(info.email), "mailto:"}})
    {
        SCOPED_TRACE(field.name);
        const std::string text = vst3host::fixedText(field.bytes, field.size);
        // A text as long as its field means no zero was found in it.
        ASSERT_LT(text.size(), field.size) << "no terminating zero";
        // Strictly longer than the prefix: a bare "mailto:" of 7 characters fails, and the url
        // needs at least one character.
        EXPECT_GT(text.size(), std::strlen(field.prefix));
        // With start position 0, rfind can match only at the very beginning, so 0 means the text
        // starts with the prefix.
        EXPECT_EQ(0u, text.rfind(field.prefix, 0)) << text;
        for (size_t i = text.size(); i < field.size; ++i)
        {
            EXPECT_EQ(0, field.bytes[i]) << "byte " << i << " after the text";
        }
    }

    EXPECT_EQ(2, factory->countClasses());
    // Null is answered with kResultOk here, unlike the class getters, which call it an invalid
    // argument.
    EXPECT_RESULT(kResultOk, factory->getFactoryInfo(nullptr));
}

TEST_F(FactoryTest, ClassRecordsByteForByte)
{
    auto factory2 = queryFace<IPluginFactory2>(factory.get());
    ASSERT_TRUE(factory2);
    for (const ClassRow& row : classRows)
    {
        SCOPED_TRACE(row.name);
        PClassInfo2 info;
        // The record must match to the last byte, so the getter has to write even the empty vendor
        // field and any padding over this filling.
        std::memset(&info, 0xEE, sizeof(info));
        ASSERT_RESULT(kResultOk, factory2->getClassInfo2(row.index, &info));
        expectSameRecord(expectedRecord(row), info);
    }
}

// getClassInfo fills only the PClassInfo part: a module that writes the longer record into the
// host's shorter buffer overruns it.
TEST_F(FactoryTest, ClassInfoFillsOnlyItsOwnFields)
{
    for (const ClassRow& row : classRows)
    {
        SCOPED_TRACE(row.name);
        // As large as the longer record, so an overrun lands in memory the test owns and can be
        // inspected.
        unsigned char buffer[sizeof(PClassInfo2)];
        std::memset(buffer, 0xEE, sizeof(buffer));
        auto* info = reinterpret_cast<PClassInfo*>(buffer);
        ASSERT_RESULT(kResultOk, factory->getClassInfo(row.index, info));

        const PClassInfo2 expected = expectedRecord(row);
        // PClassInfo2 begins with the same fields as PClassInfo, so the front of the longer
        // expected record serves for the short one.
        EXPECT_EQ(0, std::memcmp(&expected, buffer, sizeof(PClassInfo)))
            << vst3host::fixedText(info->name);
        for (size_t i = sizeof(PClassInfo); i < sizeof(buffer); ++i)
        {
            // Stops at the first overwritten byte instead of reporting each one.
            ASSERT_EQ(0xEE, buffer[i]) << "getClassInfo wrote byte " << i;
        }
    }
}

TEST_F(FactoryTest, UnicodeRecordsWidenTheTextsAndKeepTheRest)
{
    auto factory3 = queryFace<IPluginFactory3>(factory.get());
    ASSERT_TRUE(factory3);
    for (const ClassRow& row : classRows)
    {
        SCOPED_TRACE(row.name);
        PClassInfoW info;
        // As with the 8-bit records, any byte the getter leaves alone keeps this value and fails
        // the comparison at the end.
        std::memset(&info, 0xEE, sizeof(info));
        ASSERT_RESULT(kResultOk, factory3->getClassInfoUnicode(row.index, &info));

        const PClassInfoW expected = expectedUnicodeRecord(row);
        // The name: its units, then zero units to the 64th.
        const size_t length = std::strlen(row.name);
        for (size_t i = 0; i < 64; ++i)
        {
            EXPECT_EQ(i < length ? static_cast<char16>(row.name[i]) : 0, info.name[i])
                << "name unit " << i;
        }
        EXPECT_EQ(vst3host::fixedText(expected.category), vst3host::fixedText(info.category))
            << "category must stay 8-bit text";
        EXPECT_EQ(vst3host::fixedText(expected.version), vst3host::fixedText(info.version));
        // Also covers the fields not named above, such as subCategories, vendor and the class id.
        EXPECT_EQ(0, std::memcmp(&expected, &info, sizeof(info))) << "bytes differ";
    }
}

// One faulty call: the getter's name selects the method, and either the index or the destination
// is wrong.
struct BadQuery
{
    const char* getter;
    int32 index;
    bool nullDestination;
};

TEST_F(FactoryTest, OutOfRangeIndexOrNullDestinationIsAnInvalidArgument)
{
    auto factory3 = queryFace<IPluginFactory3>(factory.get());
    ASSERT_TRUE(factory3);
    // Three faults for each of the three getters. With 2 classes, index 2 is the first one past
    // the end. The null rows use the valid index 0, so only the null can cause the refusal.
    const BadQuery rows[] = {
        {"getClassInfo", 2, false},        {"getClassInfo", -1, false},
        {"getClassInfo", 0, true},         {"getClassInfo2", 2, false},
        {"getClassInfo2", -1, false},      {"getClassInfo2", 0, true},
        {"getClassInfoUnicode", 2, false}, {"getClassInfoUnicode", -1, false},
        {"getClassInfoUnicode", 0, true},
    };
    for (const BadQuery& row : rows)
    {
        SCOPED_TRACE(std::string(row.getter) + "(" + std::to_string(row.index) +
                     (row.nullDestination ? ", null)" : ")"));
        // PClassInfoW is the largest of the three records, so one buffer suits every getter.
        unsigned char buffer[sizeof(PClassInfoW)];
        std::memset(buffer, 0xEE, sizeof(buffer));
        void* destination = row.nullDestination ? nullptr : buffer;
        tresult result = kResultOk;
        const std::string getter = row.getter;
        if (getter == "getClassInfo")
        {
            // IPluginFactory3 inherits the older getters, so one pointer reaches all three.
            result = factory3->getClassInfo(row.index, static_cast<PClassInfo*>(destination));
        }
        else if (getter == "getClassInfo2")
        {
            result = factory3->getClassInfo2(row.index, static_cast<PClassInfo2*>(destination));
        }
        else
        {
            result =
                factory3->getClassInfoUnicode(row.index, static_cast<PClassInfoW*>(destination));
        }
        EXPECT_RESULT(kInvalidArgument, result);
        // A refused call must write nothing, not even zeros. In the null rows the buffer was not
        // passed, so this holds by itself.
        for (unsigned char byte : buffer)
        {
            ASSERT_EQ(0xEE, byte) << "the destination was written";
        }
    }
}

TEST_F(FactoryTest, CreateInstanceGivesTheHostTheOnlyReferenceOrNothing)
{
    // Copies a 16-byte id into a vector. It takes const void* because class ids and interface ids
    // are passed in as different pointer types.
    auto all = [](const void* id)
    {
        const auto* bytes = static_cast<const unsigned char*>(id);
        return std::vector<unsigned char>(bytes, bytes + 16);
    };
    // Flips the lowest bit of one byte, giving an id that is wrong by a single bit; at must be 0
    // to 15. Changing the first, a middle and the last byte shows that the comparison covers more
    // than part of the id.
    auto changed = [&all](const void* id, size_t at)
    {
        std::vector<unsigned char> copy = all(id);
        copy[at] ^= 0x01;
        return copy;
    };
    struct Row
    {
        const char* name;
        std::vector<unsigned char> cid;
        const char* iid;
        // False both for an unknown class id and for a known class that lacks the interface; the
        // factory must answer the two alike.
        bool creates;
    };
    const Row rows[] = {
        {"processor as IComponent", all(processorCid), IComponent::iid, true},
        {"processor as IAudioProcessor", all(processorCid), IAudioProcessor::iid, true},
        {"processor as FUnknown", all(processorCid), FUnknown::iid, true},
        {"controller as IEditController", all(controllerCid), IEditController::iid, true},
        {"controller as IUnitInfo", all(controllerCid), IUnitInfo::iid, true},
        {"processor as IEditController", all(processorCid), IEditController::iid, false},
        {"processor as IPluginFactory", all(processorCid), IPluginFactory::iid, false},
        {"controller as IComponent", all(controllerCid), IComponent::iid, false},
        {"controller as IAudioProcessor", all(controllerCid), IAudioProcessor::iid, false},
        {"processor cid, first byte changed", changed(processorCid, 0), IComponent::iid, false},
        {"processor cid, last byte changed", changed(processorCid, 15), IComponent::iid, false},
        {"controller cid, byte 7 changed", changed(controllerCid, 7), IEditController::iid, false},
        {"all zero", std::vector<unsigned char>(16, 0), IComponent::iid, false},
        // The bytes of the interface id are no class id.
        {"IComponent's iid as cid", all(IComponent::iid), IComponent::iid, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        void* object = reinterpret_cast<void*>(0x1); // a host's uninitialised variable
        const tresult result = factory->createInstance(
            reinterpret_cast<const char*>(row.cid.data()), row.iid, &object);
        if (!row.creates)
        {
            EXPECT_RESULT(kNoInterface, result);
            // The 0x1 set above must be replaced by null, so a host that looks only at the pointer
            // does not use it.
            EXPECT_EQ(nullptr, object);
            continue;
        }
        EXPECT_RESULT(kResultOk, result);
        ASSERT_NE(nullptr, object);
        // Valid because each interface in the creating rows derives from FUnknown in a single
        // line, so the same address serves for both.
        auto* created = static_cast<FUnknown*>(object);
        EXPECT_EQ(1u, references(created)) << "the host's must be the only reference";
        // Zero means the object ended with the host's reference. It was not initialized, so no
        // terminate is due.
        EXPECT_EQ(0u, created->release());
    }
}

TEST_F(FactoryTest, EveryCreateInstanceMakesANewObject)
{
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_RESULT(kResultOk, factory->createInstance(cid(processorCid), IComponent::iid, &a));
    ASSERT_RESULT(kResultOk, factory->createInstance(cid(processorCid), IComponent::iid, &b));
    // Both objects are still alive here. Had the first been released before the second was
    // created, its address could have been reused and the comparison would prove nothing.
    EXPECT_NE(a, b) << "kManyInstances: each call is a new processor";
    static_cast<FUnknown*>(a)->release();
    static_cast<FUnknown*>(b)->release();
}

} // namespace
} // namespace hosttest
