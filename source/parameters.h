// The controller's own parameter classes: gains, the mode, the switches and the indicators.
// Each only fixes its info record and its value texts; everything else is Parameter's.
#pragma once

#include "sdk/parameters.h"

namespace Steinberg
{
namespace Vst
{

// (dB + 24) / 36 in single precision, unclamped: the inverse of the processor's normalizedToDb.
float dbToNormalized(float decibels);

// A channel gain, -24 dB to +12 dB; shows and reads decibels.
class VolumeParameter : public Parameter
{
public:
    VolumeParameter(int32 flags, ParamID id, const char8* title);

    // "%.2f" of 36 * value - 24, without the unit.
    void toString(ParamValue valueNormalized, String128 string) const override;
    // The first number in the text, in dB, clamped to -24..12 (NaN to -24); false when the
    // text holds no number, with the value left unwritten.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
};

// The processing mode: 0 Encoder, 0.5 Decoder, 1 Inline.
class ModeParameter : public Parameter
{
public:
    ModeParameter(int32 flags, ParamID id);

    void toString(ParamValue valueNormalized, String128 string) const override;
};

// An on/off switch: mute, polarity or swap.
class ButtonParameter : public Parameter
{
public:
    ButtonParameter(int32 flags, ParamID id, const char8* title);

    void toString(ParamValue valueNormalized, String128 string) const override;
};

// A read-only indicator of what one channel carries: "L", "R", "M", "S" or "off".
class Led : public Parameter
{
public:
    Led(ParamID id, const char8* title);

    void toString(ParamValue valueNormalized, String128 string) const override;
};

} // namespace Vst
} // namespace Steinberg
