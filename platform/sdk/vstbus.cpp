/*
 * Describes buses to the host and gives bounds-checked access to them, with the audio bus adding
 * its channel count to the common fields.
 */
#include "sdk/vstbus.h"

#include "base/fstring.h"

namespace Steinberg
{
namespace Vst
{

Bus::Bus(const TChar* name, BusType busType, int32 flags)
    : name(name ? name : u""), busType(busType), flags(flags)
{
}

bool Bus::getInfo(BusInfo& info)
{
    UString(info.name, 128).assign(name.c_str());
    info.busType = busType;
    info.flags = static_cast<uint32>(flags);
    return true;
}

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr)
    : Bus(name, busType, flags), speakerArr(arr)
{
}

bool AudioBus::getInfo(BusInfo& info)
{
    // Derived from the arrangement at the time of the call, so setArrangement needs no separate
    // count to update.
    info.channelCount = SpeakerArr::getChannelCount(speakerArr);
    return Bus::getInfo(info);
}

Bus* BusList::at(int32 index) const
{
    if (index < 0 || index >= size())
    {
        return nullptr;
    }
    // The list keeps ownership; the pointer is borrowed.
    return buses[static_cast<size_t>(index)].get();
}

} // namespace Vst
} // namespace Steinberg
