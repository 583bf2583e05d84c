#include "programs.h"

#include <cmath>

namespace Steinberg
{
namespace Vst
{

namespace
{

constexpr ParamValue kEncoderValue = 0.25;
constexpr ParamValue kDecoderValue = 0.75;
constexpr ParamValue kInlineValue = 1.0;
constexpr ParamValue k0dB = 2.0 / 3.0;
constexpr ParamValue kMinus3dB = 7.0 / 12.0;

// The mode and six gains in id order (101, then 102 In, 104 Out, 106 Conv); every switch off.
constexpr Program makeProgram(const char8* name, ParamValue mode, ParamValue conv1)
{
    Program program{name, {}};
    program.values[kModeId - kFirstProgramId] = mode;
    for (ParamID id = kIn1Id; id <= kConv2Id; ++id)
    {
        program.values[id - kFirstProgramId] = k0dB;
    }
    program.values[kConv1Id - kFirstProgramId] = conv1;
    return program;
}

} // namespace

const Program kPrograms[kProgramCount] = {
    makeProgram("Inline mode", kInlineValue, k0dB),
    // Conv acts on mid and side in Inline mode: 3 dB less mid widens the image.
    makeProgram("Wide stereo", kInlineValue, kMinus3dB),
    makeProgram("MS Encoder", kEncoderValue, k0dB),
    makeProgram("MS Decoder", kDecoderValue, k0dB),
};

int32 programIndexForValue(ParamValue value)
{
    if (value == 0.0 || std::isnan(value))
    {
        return 0;
    }
    if (value == 1.0)
    {
        return 3;
    }
    return value >= 0.5 ? 2 : 1;
}

} // namespace Vst
} // namespace Steinberg
