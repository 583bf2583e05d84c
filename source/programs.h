// The four factory programs of the "Bank" list: names, values, and which one a value chooses.
#pragma once

#include "vornids.h"

namespace Steinberg
{
namespace Vst
{

// Every parameter a program sets: the mode, the six gains and the fifteen switches.
static constexpr ParamID kFirstProgramId = kModeId;
static constexpr ParamID kLastProgramId = kSwapConvId;
static constexpr int32 kProgramValueCount = kLastProgramId - kFirstProgramId + 1;
static constexpr int32 kProgramCount = 4;

struct Program
{
    const char8* name;
    ParamValue values[kProgramValueCount]; // normalised, for ids 101 to 122 in id order

    ParamValue value(ParamID id) const { return values[id - kFirstProgramId]; }
};

// In list order: the list index is the program index the processor receives.
extern const Program kPrograms[kProgramCount];

// The program that a normalised value of the program-change parameter chooses. Exact 0 (and
// NaN) and exact 1 are the first and last; between the steps, below 0.5 chooses the second
// and from 0.5 the third.
int32 programIndexForValue(ParamValue value);

} // namespace Vst
} // namespace Steinberg
