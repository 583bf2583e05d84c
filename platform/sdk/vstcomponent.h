// The processing component: buses, controller class and the IComponent defaults.
#pragma once

#include "base/fuid.h"
#include "sdk/componentbase.h"
#include "sdk/vstbus.h"
#include "vst/ivstcomponent.h"

namespace Steinberg
{
namespace Vst
{

// UI thread.
class Component : public ComponentBase, public IComponent
{
public:
    Component();
    ~Component() override;

    // Until a valid id is stored, getControllerClassId answers kResultFalse.
    void setControllerClass(const FUID& cid) { controllerClass = cid; }
    // Empties the four lists but keeps the lists themselves, so buses can be appended again
    // afterwards.
    void removeAllBusses();

    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override; // also releases every bus

    tresult PLUGIN_API getControllerClassId(TUID classId) override;
    tresult PLUGIN_API setIoMode(IoMode mode) override;
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index,
                                  BusInfo& info) override;
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index,
                                   TBool state) override;
    tresult PLUGIN_API setActive(TBool state) override;
    // This and getState return kNotImplemented by default; a component with settings to save
    // overrides both.
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    FOBJECT_REFCOUNT_METHODS

protected:
    // Returns the address of a member list, or null for an unknown pair, so callers must check
    // before using it.
    BusList* getBusList(MediaType type, BusDirection dir);

    FUID controllerClass;
    // The type and direction given to these four lists must agree with the choice made in
    // getBusList. They start out empty, and being protected they can be filled by a derived class.
    BusList audioInputs{kAudio, kInput};
    BusList audioOutputs{kAudio, kOutput};
    BusList eventInputs{kEvent, kInput};
    BusList eventOutputs{kEvent, kOutput};
};

} // namespace Vst
} // namespace Steinberg
