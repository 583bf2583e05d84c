// Value types of the audio-plug-in interfaces.
#pragma once

#include "funknown.h"

namespace Steinberg
{
namespace Vst
{

using ParamID = uint32;
using ParamValue = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using TSamples = int64;
using TQuarterNotes = double;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using CtrlNumber = int16;
using KnobMode = int32;

// Supplies the scalar vocabulary of the interfaces, with sentinels for absent ids and bit masks
// for speaker layouts. The aliases aren't distinct types, so the compiler won't notice a MediaType
// passed as a BusDirection.
static constexpr ParamID kNoParamId = 0xFFFFFFFF;
static constexpr UnitID kRootUnitId = 0;
static constexpr UnitID kNoParentUnitId = -1;
static constexpr ProgramListID kNoProgramListId = -1;

namespace SpeakerArr
{
static constexpr SpeakerArrangement kEmpty = 0;
// Mono has its own speaker bit, so a mask of 1 is one channel but not kMono.
static constexpr SpeakerArrangement kMono = 1ULL << 19;
static constexpr SpeakerArrangement kStereo = 0x3;
static constexpr SpeakerArrangement k51 = 0x3F;

inline int32 getChannelCount(SpeakerArrangement arr)
{
    int32 count = 0;
    // Each pass clears the lowest set bit, so passes equal channels: kStereo goes 3, 2, 0 and
    // counts 2, while kEmpty gives 0.
    for (; arr != 0; arr &= arr - 1)
    {
        ++count;
    }
    return count;
}
} // namespace SpeakerArr

} // namespace Vst
} // namespace Steinberg
