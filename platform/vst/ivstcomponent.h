// The processing component's face: buses, activation and state.
#pragma once

#include "ibstream.h"
#include "ipluginbase.h"
#include "vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// Describes the processing component to the host: which buses it has, how they are switched on and
// how its state is stored. The host counts buses for one media type and direction, reads each by
// index into a BusInfo, and activates the ones it uses before setActive starts the component.
// State travels through an IBStream in both directions. The enums supply values for the int32
// aliases in the signatures, and the assertions hold the records to a fixed layout.
enum MediaTypes : int32
{
    kAudio = 0,
    kEvent = 1,
    kNumMediaTypes
};

enum BusDirections : int32
{
    kInput = 0,
    kOutput = 1
};

enum BusTypes : int32
{
    kMain = 0,
    kAux = 1
};

enum IoModes : int32
{
    kSimple = 0,
    kAdvanced = 1,
    kOfflineProcessing = 2
};

struct BusInfo
{
    enum BusFlags : uint32
    {
        kDefaultActive = 1 << 0,
        kIsControlVoltage = 1 << 1
    };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    // The text is stored inline as 128 UTF-16 units, or 256 bytes, which puts busType at 12 + 256
    // = 268. Longer names have to be cut to fit with their terminator.
    String128 name;
    BusType busType;
    uint32 flags;
};
static_assert(sizeof(BusInfo) == 276, "BusInfo size");
static_assert(offsetof(BusInfo, mediaType) == 0, "BusInfo::mediaType");
static_assert(offsetof(BusInfo, direction) == 4, "BusInfo::direction");
static_assert(offsetof(BusInfo, channelCount) == 8, "BusInfo::channelCount");
static_assert(offsetof(BusInfo, name) == 12, "BusInfo::name");
static_assert(offsetof(BusInfo, busType) == 268, "BusInfo::busType");
static_assert(offsetof(BusInfo, flags) == 272, "BusInfo::flags");

struct RoutingInfo
{
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo size");
static_assert(offsetof(RoutingInfo, mediaType) == 0, "RoutingInfo::mediaType");
static_assert(offsetof(RoutingInfo, busIndex) == 4, "RoutingInfo::busIndex");
static_assert(offsetof(RoutingInfo, channel) == 8, "RoutingInfo::channel");

// UI thread unless noted.
class IComponent : public IPluginBase
{
public:
    virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0; // also before initialize
    virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;             // before initialize only
    virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
    // The index counts from 0 within one type and direction, so it is valid only below getBusCount
    // for that same pair.
    virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index,
                                          BusInfo& bus) = 0;
    virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index,
                                           TBool state) = 0;
    virtual tresult PLUGIN_API setActive(TBool state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;

    DECLARE_INTERFACE_IID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};

} // namespace Vst
} // namespace Steinberg
