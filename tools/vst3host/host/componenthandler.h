// A component handler that records every call in order and answers what the case asks.
#pragma once

#include "host/hostobject.h"
#include "vst/ivsteditcontroller.h"

#include <functional>
#include <string>
#include <vector>

namespace vst3host
{

class ComponentHandler final : public HostObject<ComponentHandler, Vst::IComponentHandler>
{
public:
    struct Event
    {
        enum Kind
        {
            beginEdit,
            performEdit,
            endEdit,
            restartComponent
        } kind;
        Vst::ParamID id;       // edits only
        Vst::ParamValue value; // performEdit only
        int32 flags;           // restartComponent only
        tresult result;        // what the handler answered
    };

    tresult PLUGIN_API beginEdit(Vst::ParamID id) override;
    tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized) override;
    tresult PLUGIN_API endEdit(Vst::ParamID id) override;
    tresult PLUGIN_API restartComponent(int32 flags) override;

    const std::vector<Event>& events() const { return log; }
    void clear() { log.clear(); }

    // The answer to each call; kResultOk when unset.
    std::function<tresult(const Event&)> answer;

private:
    tresult note(Event event);

    std::vector<Event> log;
};

// "beginEdit(102)", "performEdit(102, 0.5)", "restartComponent(0x4)".
std::string describe(const ComponentHandler::Event& event);

} // namespace vst3host
