// MIDI controller to parameter mapping; only meaningful with event buses.
#pragma once

#include "vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// UI thread, optional, on the controller.
class IMidiMapping : public FUnknown
{
public:
    virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                           CtrlNumber midiControllerNumber,
                                                           ParamID& id) = 0;

    DECLARE_INTERFACE_IID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
};

} // namespace Vst
} // namespace Steinberg
