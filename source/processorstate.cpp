/*
 * Moves the state between a stream and the struct as untagged little-endian values: bypass, mode,
 * gains, switches, then program index. Since position alone identifies a value, read and write
 * must keep the same order and widths.
 */
#include "processorstate.h"

#include "base/ibstreamer.h"

namespace Steinberg
{
namespace Vst
{

bool ProcessorState::read(IBStream* stream)
{
    if (!stream)
    {
        return false;
    }
    IBStreamer streamer(stream, kLittleEndian);
    ProcessorState in;
    bool ok = streamer.readInt32(in.bypass) && streamer.readInt32(in.mode);
    for (int32 i = 0; ok && i < kGainCount; ++i)
    {
        ok = streamer.readFloat(in.gains[i]);
    }
    for (int32 i = 0; ok && i < kSwitchCount; ++i)
    {
        ok = streamer.readInt32(in.switches[i]);
    }
    ok = ok && streamer.readInt32(in.programIndex);
    if (ok)
    {
        *this = in;
    }
    return ok;
}

bool ProcessorState::write(IBStream* stream) const
{
    if (!stream)
    {
        return false;
    }
    IBStreamer streamer(stream, kLittleEndian);
    // Every value is attempted even after a failed one.
    bool ok = streamer.writeInt32(bypass);
    // The call stands left of && so that it still runs when ok is already false; the other way
    // round, && would skip it.
    ok = streamer.writeInt32(mode) && ok;
    for (float g : gains)
    {
        ok = streamer.writeFloat(g) && ok;
    }
    for (int32 s : switches)
    {
        ok = streamer.writeInt32(s) && ok;
    }
    ok = streamer.writeInt32(programIndex) && ok;
    return ok;
}

} // namespace Vst
} // namespace Steinberg
