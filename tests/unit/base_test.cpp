/*
 * Checks the base layer the rest builds on: binary streaming, bounded UTF-16 copies, number
 * parsing and formatting, and reference-counted objects with dependents. The stream tests run
 * against an in-memory stream that can be told to shorten or refuse transfers, so failure paths
 * are reached without real files. Most string and stream tests walk a table of cases and preset
 * their outputs with marker values, which shows what a failed call leaves behind. The object tests
 * use small FObject subclasses that record notifications and destruction.
 */
#include "base/fobject.h"
#include "base/fstring.h"
#include "base/ibstreamer.h"
#include "host/memorystream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;
using vst3host::MemoryStream;

namespace
{
// Widens byte by byte, which is right for ASCII only. The source must not be null, since strlen
// reads it.
std::u16string widened(const char* s)
{
    return std::u16string(s, s + std::strlen(s));
}
} // namespace

TEST(IBStreamer, ReadsDeliverOnlyWholeValues)
{
    struct Case
    {
        const char* label;
        std::vector<uint8> bytes;
        int32 readLimit;
        bool ok;
        int32 value;
    } cases[] = {
        {"little-endian value", {0x78, 0x56, 0x34, 0x12}, 0, true, 0x12345678},
        {"negative", {0xFE, 0xFF, 0xFF, 0xFF}, 0, true, -2},
        {"three bytes left", {1, 2, 3}, 0, false, 0},
        {"empty", {}, 0, false, 0},
        {"stream hands over two bytes per read", {1, 0, 0, 0}, 2, false, 0},
    };
    // The last case has all four bytes available but receives two per read: a short read counts as
    // failure and is not continued. A readLimit of 0 means no limit.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto stream = MemoryStream::make(c.bytes);
        stream->readLimit = c.readLimit;
        IBStreamer streamer(stream.get(), kLittleEndian);
        // Failing cases expect 0, so the marker 99 shows that a failed read overwrites the output
        // instead of leaving it alone.
        int32 value = 99;
        EXPECT_EQ(c.ok, streamer.readInt32(value));
        EXPECT_EQ(c.value, value);
    }
}

// Both streamers share one stream and its position, so the second value lands behind the first.
// -3.0f is 0xC0400000, stored low byte first as 00 00 40 C0, while the big-endian integer keeps
// its written order.
TEST(IBStreamer, FloatsKeepTheirBitsAndByteOrderIsHonoured)
{
    auto stream = MemoryStream::make();
    IBStreamer little(stream.get(), kLittleEndian);
    EXPECT_TRUE(little.writeFloat(-3.0f));
    IBStreamer big(stream.get(), kBigEndian);
    EXPECT_TRUE(big.writeInt32(0x01020304));
    const std::vector<uint8> expected = {0x00, 0x00, 0x40, 0xC0, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(expected, stream->bytes());

    // A single rewind serves both reads, so they have to follow the order of the writes.
    stream->setPosition(0);
    float f = 0;
    ASSERT_TRUE(little.readFloat(f));
    EXPECT_EQ(-3.0f, f);
    int32 i = 0;
    ASSERT_TRUE(big.readInt32(i));
    EXPECT_EQ(0x01020304, i);
}

// The shortened case takes 3 of the 4 bytes, and that must be reported as failure just like a
// refused write.
TEST(IBStreamer, WritesSucceedOnlyWhenAllFourBytesTake)
{
    struct Case
    {
        const char* label;
        MemoryStream::WriteMode mode;
        int32 limit;
        bool ok;
    } cases[] = {
        {"normal", MemoryStream::WriteMode::normal, 0, true},
        {"refused", MemoryStream::WriteMode::fail, 0, false},
        {"shortened", MemoryStream::WriteMode::partial, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto stream = MemoryStream::make();
        stream->writeMode = c.mode;
        stream->writeLimit = c.limit;
        IBStreamer streamer(stream.get(), kLittleEndian);
        EXPECT_EQ(c.ok, streamer.writeInt32(7));
    }
}

TEST(UString, CopiesAreBoundedAndTerminated)
{
    struct Case
    {
        const char* label;
        const char* source;
        int32 size;
        const char* expected;
    } cases[] = {
        {"fits", "dB", 8, "dB"},
        {"exactly size minus one", "abc", 4, "abc"},
        {"cut to size minus one", "abcdef", 4, "abc"},
        {"empty", "", 4, ""},
        {"null", nullptr, 4, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // One element more than the size UString is told about. That last '#' is the guard that
        // must survive: with size 4, "abcdef" becomes "abc" plus the terminator, and index 4 stays
        // untouched.
        std::vector<char16> ascii(static_cast<size_t>(c.size) + 1, u'#');
        UString(ascii.data(), c.size).fromAscii(c.source);
        EXPECT_EQ(widened(c.expected), std::u16string(ascii.data()));
        EXPECT_EQ(u'#', ascii[static_cast<size_t>(c.size)]) << "wrote past the buffer";

        const std::u16string wide = c.source ? widened(c.source) : u"";
        std::vector<char16> copy(static_cast<size_t>(c.size) + 1, u'#');
        // Passes a real null for the null case; the empty string in wide would only repeat the
        // "empty" case.
        UString(copy.data(), c.size).assign(c.source ? wide.c_str() : nullptr);
        EXPECT_EQ(widened(c.expected), std::u16string(copy.data()));
        EXPECT_EQ(u'#', copy[static_cast<size_t>(c.size)]);
    }
}

TEST(String, ScanFloatReadsTheFirstNumberAnywhere)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12", true, 12.0},
        {"  -6", true, -6.0},
        {"1,5", true, 1.5},
        {"1,5,7", true, 1.5},
        {"-6 dB", true, -6.0},
        {"gain -6", true, -6.0},
        {"x=2.25y", true, 2.25},
        {"", false, 0},
        {"abc", false, 0},
        {"dB", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Unlike the integer read above, a failed scan must leave the output as it was. In the
        // passing cases a comma serves as the decimal point, and a second one ends the number:
        // "1,5,7" gives 1.5.
        double value = -1234.5;
        EXPECT_EQ(c.ok, String(c.text).scanFloat(value));
        EXPECT_EQ(c.ok ? c.value : -1234.5, value);
    }
}

TEST(String, PrintfFormatsIntoUtf16)
{
    String text;
    // -0.004 rounds to zero at two decimals but keeps its sign. The 8-bit and 16-bit views must
    // then show the same text.
    text.printf("%.2f|%s", -0.004, "Bank");
    EXPECT_EQ(std::u16string(u"-0.00|Bank"), std::u16string(text.text16()));
    EXPECT_STREQ("-0.00|Bank", text.text8());
}

namespace
{
// Logs each message it receives. With removeOnUpdate set, it also takes victim off that subject
// from inside the notification, so victim has to be set along with it. Neither pointer is owned.
struct Recorder : FObject
{
    std::vector<int32> messages;
    FObject* removeOnUpdate = nullptr;
    IDependent* victim = nullptr;
    void PLUGIN_API update(FUnknown*, int32 message) override
    {
        messages.push_back(message);
        if (removeOnUpdate)
        {
            removeOnUpdate->removeDependent(victim);
        }
    }
};

// Reports its destruction through a reference, so the bool must outlive the object.
struct Tracked : FObject
{
    explicit Tracked(bool& destroyed) : destroyed(destroyed) {}
    ~Tracked() override { destroyed = true; }
    bool& destroyed;
};
} // namespace

TEST(FObject, CountsReferencesAndDiesAtZero)
{
    bool destroyed = false;
    // Created with a count of 1 and on the heap, because the last release deletes it.
    auto* object = new Tracked(destroyed);
    EXPECT_EQ(2u, object->addRef());
    EXPECT_EQ(1u, object->release());
    EXPECT_FALSE(destroyed);

    void* unknown = nullptr;
    ASSERT_EQ(kResultOk, object->queryInterface(FUnknown::iid, &unknown));
    EXPECT_EQ(object->unknownCast(), unknown);
    // Gives back the reference that the successful queryInterface added, which brings the count to
    // 1 again.
    object->release();
    // A non-null marker, to show that a refused query clears the output pointer.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(kNoInterface, object->queryInterface(IBStream::iid, &other));
    EXPECT_EQ(nullptr, other);

    EXPECT_EQ(0u, object->release());
    EXPECT_TRUE(destroyed);
}

TEST(FObject, ChangedReachesCurrentDependentsOnly)
{
    FObject subject;
    Recorder first;
    Recorder second;
    subject.addDependent(&first);
    subject.addDependent(&second);
    subject.changed();
    subject.removeDependent(&first);
    subject.changed(IDependent::kWillChange);
    EXPECT_EQ((std::vector<int32>{IDependent::kChanged}), first.messages);
    EXPECT_EQ((std::vector<int32>{IDependent::kChanged, IDependent::kWillChange}), second.messages);

    // A dependent that removes a later one while being told: the later one hears nothing.
    Recorder third;
    subject.addDependent(&third);
    // second was added before third, so it is told first and can remove third while the same round
    // is still running.
    second.removeOnUpdate = &subject;
    second.victim = &third;
    subject.changed();
    EXPECT_TRUE(third.messages.empty());
    // The recorders are destroyed before subject, so the last one still registered is taken off
    // first; first and third were removed earlier.
    subject.removeDependent(&second);
}
