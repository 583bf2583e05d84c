#include "parameters.h"

#include "base/fstring.h"

#include <cstdio>

namespace Steinberg
{
namespace Vst
{

namespace
{

// 0 dB: the double nearest 2/3.
constexpr ParamValue kZeroDbNormalized = 2.0 / 3.0;

// Widens an ASCII text into a String128 field; a null text leaves the field empty.
void setField(String128 field, const char8* ascii)
{
    UString128 wide;
    if (ascii)
    {
        wide.fromAscii(ascii);
    }
    UString(field, 128).assign(wide);
}

void describe(ParameterInfo& info, const char8* title, const char8* units, int32 flags, ParamID id,
              int32 stepCount, ParamValue defaultValue)
{
    setField(info.title, title);
    setField(info.units, units);
    info.flags = flags;
    info.id = id;
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultValue;
    info.unitId = kRootUnitId;
}

void showLabel(const char8* label, String128 string)
{
    UString(string, 128).fromAscii(label);
}

} // namespace

float dbToNormalized(float decibels)
{
    // The float nearest 1/36, multiplied rather than divided, so that -6 dB gives exactly 0.5.
    return (decibels + 24.0f) * 0.027777778f;
}

VolumeParameter::VolumeParameter(int32 flags, ParamID id, const char8* title)
{
    describe(info, title, "dB", flags, id, 0, kZeroDbNormalized);
    setNormalized(info.defaultNormalizedValue);
}

void VolumeParameter::toString(ParamValue valueNormalized, String128 string) const
{
    const double decibels = valueNormalized * 36.0 - 24.0;
    char8 text[32];
    const int length = std::snprintf(text, sizeof(text), "%.2f", decibels);
    if (length < 0 || length >= static_cast<int>(sizeof(text)))
    {
        // Only values far outside 0..1 get here; an exponent keeps the magnitude readable.
        std::snprintf(text, sizeof(text), "%.2e", decibels);
    }
    UString(string, 128).fromAscii(text);
}

bool VolumeParameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
    double decibels = 0.0;
    if (!String(string).scanFloat(decibels, 0, true))
    {
        return false;
    }
    if (decibels > 12.0)
    {
        decibels = 12.0;
    }
    else if (!(decibels >= -24.0)) // also NaN
    {
        decibels = -24.0;
    }
    valueNormalized = dbToNormalized(static_cast<float>(decibels));
    return true;
}

ModeParameter::ModeParameter(int32 flags, ParamID id)
{
    describe(info, "Mode", nullptr, flags, id, 2, 1.0);
    setNormalized(info.defaultNormalizedValue);
}

void ModeParameter::toString(ParamValue v, String128 string) const
{
    // Written as "unless" tests so that NaN falls to the first label.
    showLabel(!(v >= 0.5) ? "Encoder" : !(v >= 1.0) ? "Decoder" : "Inline", string);
}

ButtonParameter::ButtonParameter(int32 flags, ParamID id, const char8* title)
{
    describe(info, title, nullptr, flags, id, 1, 0.0);
    setNormalized(info.defaultNormalizedValue);
}

void ButtonParameter::toString(ParamValue v, String128 string) const
{
    showLabel(v > 0.5 ? "On" : "Off", string);
}

Led::Led(ParamID id, const char8* title)
{
    // Step count 3 although the codes are quarter steps: the texts go by thresholds.
    describe(info, title, nullptr, ParameterInfo::kIsReadOnly, id, 3, 0.0);
    setNormalized(info.defaultNormalizedValue);
}

void Led::toString(ParamValue v, String128 string) const
{
    showLabel(!(v >= 0.25)   ? "L"
              : !(v >= 0.5)  ? "R"
              : !(v >= 0.75) ? "M"
              : !(v >= 1.0)  ? "S"
                             : "off",
              string);
}

} // namespace Vst
} // namespace Steinberg
