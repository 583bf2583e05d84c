// Event lists (note and data events). The plug-in has no event bus; declared for completeness.
#pragma once

#include "vsttypes.h"

namespace Steinberg
{
namespace Vst
{

struct Event
{
    int32 busIndex;
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    uint16 type;
    // The event body; its variants are not used here.
    alignas(8) uint8 data[24];
};
static_assert(sizeof(Event) == 48, "Event size");
static_assert(offsetof(Event, busIndex) == 0, "Event::busIndex");
static_assert(offsetof(Event, sampleOffset) == 4, "Event::sampleOffset");
static_assert(offsetof(Event, ppqPosition) == 8, "Event::ppqPosition");
static_assert(offsetof(Event, flags) == 16, "Event::flags");
static_assert(offsetof(Event, type) == 18, "Event::type");
static_assert(offsetof(Event, data) == 24, "Event::data");

// Audio thread, during one process call.
class IEventList : public FUnknown
{
public:
    virtual int32 PLUGIN_API getEventCount() = 0;
    virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
    virtual tresult PLUGIN_API addEvent(Event& e) = 0;

    DECLARE_INTERFACE_IID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
};

} // namespace Vst
} // namespace Steinberg
