// The processor's saved state: 24 little-endian four-byte values, one per id 100 to 123.
// The one reader and writer of that layout, for the processor and the controller alike.
#pragma once

#include "vornids.h"
#include "vst/ibstream.h"

namespace Steinberg
{
namespace Vst
{

struct ProcessorState
{
    static constexpr int32 kValueCount = 24;
    static constexpr int32 kGainCount = 6;
    static constexpr int32 kSwitchCount = 15;

    int32 bypass = 0;                  // 100
    int32 mode = 2;                    // 101
    float gains[kGainCount] = {};      // 102 to 107, dB
    int32 switches[kSwitchCount] = {}; // 108 to 122
    int32 programIndex = 0;            // 123

    float& gain(ParamID id) { return gains[id - kIn1Id]; }
    float gain(ParamID id) const { return gains[id - kIn1Id]; }
    int32& switchValue(ParamID id) { return switches[id - kMuteIn1Id]; }
    int32 switchValue(ParamID id) const { return switches[id - kMuteIn1Id]; }

    // Reads all 24 values from the stream's position. On the first value that does not
    // arrive whole it stops and answers false, leaving *this unchanged. Null stream: false.
    bool read(IBStream* stream);
    // Writes all 24 values at the stream's position; true only when every write took all four
    // bytes. Null stream: false, nothing written.
    bool write(IBStream* stream) const;
};

} // namespace Vst
} // namespace Steinberg
