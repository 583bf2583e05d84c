/*
 * Checks the parameter objects from three sides: the info record a constructor fills, the text
 * shown for a normalized value, and the value read back from text. The text checks go mainly
 * through `show`, which hands toString a buffer full of markers and returns the result as a narrow
 * string. The objects are reference counted, so tests create them with new and give them up with
 * release instead of delete. The last test covers the single-precision decibel conversion whose
 * rounding the volume tests depend on.
 */
#include "parameters.h"

#include "base/fstring.h"
#include "vornids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// (0 + 24) / 36 as a double. The float nearest 2/3 is slightly larger, so the two must not be
// interchanged in exact comparisons.
constexpr ParamValue k0dB = 0.6666666666666666;

// Each byte becomes one UTF-16 unit, which is right for ASCII text only.
std::u16string widened(const char* s)
{
    return std::u16string(s, s + std::strlen(s));
}

std::string narrowed(const char16* s)
{
    std::string out;
    for (; *s; ++s)
    {
        out.push_back(static_cast<char>(*s));
    }
    return out;
}

// The largest double under v, for v above -1; it tests the last value before a threshold.
double below(double v)
{
    return std::nextafter(v, -1.0);
}

// A buffer filled with a marker, so a missing terminator or an overlong text shows.
struct Shown
{
    String128 text;
    Shown() { std::fill(std::begin(text), std::end(text), u'#'); }
};

// The buffer held '#' throughout, so the check on unit 127 passes only if toString wrote a zero
// there, even for a short text. That zero also keeps `narrowed` from running past the array.
std::string show(const Parameter& parameter, ParamValue value)
{
    Shown shown;
    parameter.toString(value, shown.text);
    EXPECT_EQ(0, shown.text[127]);
    return narrowed(shown.text);
}

// Copying the bytes reads the representation without breaking the aliasing rules, as a pointer
// cast would.
uint32 bits(float f)
{
    uint32 b = 0;
    std::memcpy(&b, &f, sizeof(b));
    return b;
}

} // namespace

TEST(ParameterClasses, ConstructorsFillTheInfoRecord)
{
    struct Case
    {
        const char* label;
        std::unique_ptr<Parameter, void (*)(Parameter*)> parameter;
        const char* title;
        const char* units;
        int32 stepCount;
        ParamValue defaultValue;
        int32 flags;
        ParamID id;
    };
    // The deleter for the table: a lambda without captures converts to the function pointer type
    // in `Case`, and each object is released when the array goes out of scope.
    auto release = [](Parameter* p) { p->release(); };
    Case cases[] = {
        {"volume",
         {new VolumeParameter(1, kConv2Id, "Mixer2 R"), release},
         "Mixer2 R",
         "dB",
         0,
         k0dB,
         1,
         kConv2Id},
        {"mode", {new ModeParameter(1, kModeId), release}, "Mode", "", 2, 1.0, 1, kModeId},
        {"button",
         {new ButtonParameter(1, kSwapOutId, "Swap Mix3 Channels"), release},
         "Swap Mix3 Channels",
         "",
         1,
         0.0,
         1,
         kSwapOutId},
        {"led",
         {new Led(cModeOut2, "Mode Mix3 R"), release},
         "Mode Mix3 R",
         "",
         3,
         0.0,
         ParameterInfo::kIsReadOnly,
         cModeOut2},
        {"flags are passed through",
         {new ButtonParameter(0x10003, 7, "B"), release},
         "B",
         "",
         1,
         0.0,
         0x10003,
         7},
        {"null title", {new VolumeParameter(1, 1, nullptr), release}, "", "dB", 0, k0dB, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const ParameterInfo& info = c.parameter->getInfo();
        EXPECT_EQ(widened(c.title), std::u16string(info.title));
        EXPECT_EQ(widened(c.units), std::u16string(info.units));
        EXPECT_EQ(u"", std::u16string(info.shortTitle));
        EXPECT_EQ(c.stepCount, info.stepCount);
        EXPECT_EQ(c.defaultValue, info.defaultNormalizedValue);
        EXPECT_EQ(c.flags, info.flags);
        EXPECT_EQ(c.id, info.id);
        EXPECT_EQ(kRootUnitId, info.unitId);
        // A new parameter must already stand at its default, for example 1.0 for the mode.
        EXPECT_EQ(c.defaultValue, c.parameter->getNormalized());
    }
}

TEST(ParameterClasses, LongTitlesAreCutTo127Characters)
{
    // String128 has 128 units, so 127 of the 300 characters fit beside the terminator.
    const std::string longTitle(300, 'x');
    auto* parameter = new ButtonParameter(1, 1, longTitle.c_str());
    const ParameterInfo& info = parameter->getInfo();
    EXPECT_EQ(std::u16string(127, u'x'), std::u16string(info.title));
    EXPECT_EQ(0, info.title[127]);
    parameter->release();
}

TEST(ParameterClasses, LabelsGoByTheirThresholds)
{
    auto* button = new ButtonParameter(1, kMuteIn1Id, "Mute Mix1 L");
    auto* mode = new ModeParameter(1, kModeId);
    auto* led = new Led(cModeIn1, "Mode Mix1 L");
    // The button turns on only above 0.5, while mode and led change exactly at their thresholds:
    // 0.5 and 1.0 for the mode, each quarter for the led. So 0.5 is still "Off" but already
    // "Decoder". Values outside 0 to 1 take the nearest end label, and NaN takes the first one.
    struct Case
    {
        const Parameter* parameter;
        double value;
        const char* text;
    } cases[] = {
        {button, 0.0, "Off"},
        {button, 0.5, "Off"},
        {button, std::nextafter(0.5, 1.0), "On"},
        {button, 1.0, "On"},
        {button, kNaN, "Off"},
        {mode, 0.0, "Encoder"},
        {mode, 0.25, "Encoder"},
        {mode, below(0.5), "Encoder"},
        {mode, 0.5, "Decoder"},
        {mode, 0.75, "Decoder"},
        {mode, below(1.0), "Decoder"},
        {mode, 1.0, "Inline"},
        {mode, kNaN, "Encoder"},
        {mode, -1.0, "Encoder"},
        {mode, 2.0, "Inline"},
        {led, 0.0, "L"},
        {led, below(0.25), "L"},
        {led, 0.25, "R"},
        {led, 0.5, "M"},
        {led, 0.75, "S"},
        {led, below(1.0), "S"},
        {led, 1.0, "off"},
        {led, kNaN, "L"},
        {led, 5.0, "off"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.text, show(*c.parameter, c.value));
    }
    EXPECT_EQ("Inline", show(*mode, mode->getNormalized())) << "the default";
    button->release();
    mode->release();
    led->release();
}

TEST(VolumeParameter, ShowsDecibelsWithTwoDecimals)
{
    auto* gain = new VolumeParameter(1, kIn1Id, "Mixer1 L");
    // The text is value * 36 - 24: 0.5833... gives 21 - 24 = -3, and 2.0 gives 72 - 24 = 48.
    struct Case
    {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "-24.00"},
        {0.5, "-6.00"},
        {k0dB, "0.00"},
        {1.0, "12.00"},
        {0.5833333333333334, "-3.00"},
        {k0dB - 0.0001, "-0.00"}, // -0.0036 dB keeps its sign
        {-1.0, "-60.00"},         // nothing is clamped
        {2.0, "48.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.text, show(*gain, c.value));
    }
    // Far outside the range the text must still fit the 32-byte buffer.
    for (double huge : {1e300, -1e300, std::numeric_limits<double>::max(), kNaN,
                        std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(huge);
        // Only the length is checked. In plain fixed notation 1e300 alone would need 301 digits; a
        // size under 32 leaves room for the terminator.
        const std::string text = show(*gain, huge);
        EXPECT_FALSE(text.empty());
        EXPECT_LT(text.size(), 32u);
    }
    gain->release();
}

TEST(VolumeParameter, ReadsDecibelsAndClampsThem)
{
    auto* gain = new VolumeParameter(1, kIn1Id, "Mixer1 L");
    // Lies outside 0 to 1, so no successful read can produce it; finding it afterwards proves that
    // a failed read left the value alone.
    constexpr double kUnwritten = -7.5;
    // Results are limited to 0 to 1, so 20 dB reads as 1.0 and -30 dB as 0.0. A decimal comma and
    // words around the number are accepted, "nan" counts as the bottom of the range, and text
    // without a number fails.
    struct Case
    {
        const char16* text;
        bool ok;
        double value;
    } cases[] = {
        {u"12", true, 1.0},
        {u"20", true, 1.0},
        {u"-24", true, 0.0},
        {u"-30", true, 0.0},
        {u"-6", true, 0.5},
        {u"0", true, static_cast<double>(2.0f / 3.0f)},
        {u"1,5", true, static_cast<double>(dbToNormalized(1.5f))},
        {u"-6 dB", true, 0.5},
        {u"gain -6", true, 0.5},
        {u"nan", true, 0.0},
        {u"inf", true, 1.0},
        {u"", false, kUnwritten},
        {u"abc", false, kUnwritten},
        {u"dB", false, kUnwritten},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(narrowed(c.text));
        double value = kUnwritten;
        EXPECT_EQ(c.ok, gain->fromString(c.text, value));
        EXPECT_EQ(c.value, value);
    }
    gain->release();
}

TEST(VolumeParameter, TypedZeroLandsJustAboveTheDefault)
{
    auto* gain = new VolumeParameter(1, kIn1Id, "Mixer1 L");
    double zero = 0;
    ASSERT_TRUE(gain->fromString(u"0", zero));
    // Typed text passes through single precision, and float(2/3) is about 0.66666669 against
    // 0.66666667 for the default. The excess is under a millionth of a decibel, so the text still
    // reads "0.00".
    EXPECT_GT(zero, k0dB);
    EXPECT_EQ("0.00", show(*gain, zero));
    double tiny = 0;
    ASSERT_TRUE(gain->fromString(u"-0.001", tiny));
    EXPECT_EQ("-0.00", show(*gain, tiny));
    gain->release();
}

TEST(VolumeParameter, WholeDecibelsSurviveTextAndBack)
{
    auto* gain = new VolumeParameter(1, kIn1Id, "Mixer1 L");
    for (int db = -24; db <= 12; ++db)
    {
        SCOPED_TRACE(db);
        const double value = dbToNormalized(static_cast<float>(db));
        Shown shown;
        gain->toString(value, shown.text);
        double back = -1;
        ASSERT_TRUE(gain->fromString(shown.text, back));
        // Exact equality holds because the text gives back the same whole number, such as
        // "-23.00", and both values come from the same conversion. It would break if the shown
        // text strayed by even 0.01 dB.
        EXPECT_EQ(value, back);
    }
    gain->release();
}

TEST(ParameterClasses, LabelsAreNotReadBackOnlyPlainNumbersAre)
{
    auto* mode = new ModeParameter(1, kModeId);
    auto* button = new ButtonParameter(1, kMuteIn1Id, "Mute Mix1 L");
    auto* led = new Led(cModeIn1, "Mode Mix1 L");
    for (Parameter* parameter : {static_cast<Parameter*>(mode), static_cast<Parameter*>(button),
                                 static_cast<Parameter*>(led)})
    {
        // At 1.0 the labels are "Inline", "On" and "off". None may be read as a number, and the
        // refused call must leave `value` at -1.
        const std::string label = show(*parameter, 1.0);
        SCOPED_TRACE(label);
        double value = -1;
        EXPECT_FALSE(parameter->fromString(widened(label.c_str()).c_str(), value));
        EXPECT_EQ(-1, value);
        EXPECT_TRUE(parameter->fromString(u"0.5", value));
        EXPECT_EQ(0.5, value);
        EXPECT_EQ(0.5, parameter->toPlain(0.5)) << "plain values are the normalised ones";
    }
    mode->release();
    button->release();
    led->release();
}

TEST(DbToNormalized, SinglePrecisionAndUnclamped)
{
    EXPECT_EQ(0.0f, dbToNormalized(-24.0f));
    EXPECT_EQ(1.0f, dbToNormalized(12.0f));
    EXPECT_EQ(0.5f, dbToNormalized(-6.0f));
    // (-3 + 24) / 36 = 21 / 36 = 7 / 12.
    EXPECT_EQ(7.0f / 12.0f, dbToNormalized(-3.0f));
    // -23 + 24 is 1, so the result is the scaling factor itself and its bits can be compared
    // directly.
    EXPECT_EQ(0x3CE38E39u, bits(dbToNormalized(-23.0f))) << "multiplies by the float nearest 1/36";
    // 48 / 36 and -12 / 36 lie outside 0 to 1 and are returned as they are, so a caller that needs
    // the range must clamp.
    EXPECT_GT(dbToNormalized(24.0f), 1.0f);
    EXPECT_LT(dbToNormalized(-36.0f), 0.0f);
}
