/*
 * Answers the host's questions about a component's buses and supplies default replies for the
 * calls a derived component may override. Bus calls go through getBusList, which picks one of four
 * lists by media type and direction, and then through the list's checked index. An unknown type,
 * direction or index therefore ends as a zero count or kInvalidArgument.
 */
#include "sdk/vstcomponent.h"

namespace Steinberg
{
namespace Vst
{

Component::Component() = default;
Component::~Component() = default;

void Component::removeAllBusses()
{
    audioInputs.clear();
    audioOutputs.clear();
    eventInputs.clear();
    eventOutputs.clear();
}

tresult PLUGIN_API Component::initialize(FUnknown* context)
{
    return ComponentBase::initialize(context);
}

tresult PLUGIN_API Component::terminate()
{
    // Done before the base class shuts down. Bus pointers borrowed from the lists must not be used
    // after this.
    removeAllBusses();
    return ComponentBase::terminate();
}

tresult PLUGIN_API Component::getControllerClassId(TUID classId)
{
    if (!controllerClass.isValid())
    {
        // classId is left unwritten here, so the caller has to check the result before reading it.
        return kResultFalse;
    }
    controllerClass.toTUID(classId);
    return kResultOk;
}

tresult PLUGIN_API Component::setIoMode(IoMode /*mode*/)
{
    return kNotImplemented;
}

BusList* Component::getBusList(MediaType type, BusDirection dir)
{
    if (type == kAudio)
    {
        return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
    }
    if (type == kEvent)
    {
        return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
    }
    return nullptr;
}

int32 PLUGIN_API Component::getBusCount(MediaType type, BusDirection dir)
{
    BusList* list = getBusList(type, dir);
    return list ? list->size() : 0;
}

tresult PLUGIN_API Component::getBusInfo(MediaType type, BusDirection dir, int32 index,
                                         BusInfo& info)
{
    BusList* list = getBusList(type, dir);
    Bus* bus = list ? list->at(index) : nullptr;
    if (!bus)
    {
        return kInvalidArgument;
    }
    // Set before the bus fills in its part: a plain Bus does not write the channel count, so it
    // reports 0, while an AudioBus overwrites it.
    info.mediaType = type;
    info.direction = dir;
    info.channelCount = 0;
    return bus->getInfo(info) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API Component::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API Component::activateBus(MediaType type, BusDirection dir, int32 index,
                                          TBool state)
{
    BusList* list = getBusList(type, dir);
    Bus* bus = list ? list->at(index) : nullptr;
    if (!bus)
    {
        return kInvalidArgument;
    }
    bus->setActive(state != 0);
    return kResultOk;
}

tresult PLUGIN_API Component::setActive(TBool /*state*/)
{
    return kResultOk;
}

tresult PLUGIN_API Component::setState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API Component::getState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API Component::queryInterface(const TUID iid, void** obj)
{
    // The component's own interfaces are tried first; other ids, and a null obj, are left to the
    // base class.
    if (obj && (answerFace<IComponent>(iid, obj, this) || answerFace<IPluginBase>(iid, obj, this)))
    {
        return kResultOk;
    }
    return ComponentBase::queryInterface(iid, obj);
}

} // namespace Vst
} // namespace Steinberg
