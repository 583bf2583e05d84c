/*
 * Turns each callback from a plug-in's controller into an Event and passes it through note, which
 * settles the result and appends the event to the log. describe renders one logged event as text
 * according to its kind.
 */
#include "host/componenthandler.h"

#include <cstdio>

namespace vst3host
{

tresult PLUGIN_API ComponentHandler::beginEdit(Vst::ParamID id)
{
    return note({Event::beginEdit, id, 0.0, 0, kResultOk});
}

tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized)
{
    return note({Event::performEdit, id, valueNormalized, 0, kResultOk});
}

tresult PLUGIN_API ComponentHandler::endEdit(Vst::ParamID id)
{
    return note({Event::endEdit, id, 0.0, 0, kResultOk});
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    return note({Event::restartComponent, 0, 0.0, flags, kResultOk});
}

tresult ComponentHandler::note(Event event)
{
    // answer sees the event with kResultOk still in it and before it is logged. Its return value
    // replaces that result, so the log holds what the caller was told.
    if (answer)
    {
        event.result = answer(event);
    }
    log.push_back(event);
    return event.result;
}

std::string describe(const ComponentHandler::Event& event)
{
    char text[96];
    switch (event.kind)
    {
    case ComponentHandler::Event::beginEdit:
        std::snprintf(text, sizeof(text), "beginEdit(%u)", event.id);
        break;
    case ComponentHandler::Event::performEdit:
        // Seventeen significant digits tell any two doubles apart: 0.5 prints as 0.5, but 0.1 as
        // 0.10000000000000001.
        std::snprintf(text, sizeof(text), "performEdit(%u, %.17g)", event.id, event.value);
        break;
    case ComponentHandler::Event::endEdit:
        std::snprintf(text, sizeof(text), "endEdit(%u)", event.id);
        break;
    case ComponentHandler::Event::restartComponent:
        std::snprintf(text, sizeof(text), "restartComponent(0x%X)",
                      static_cast<unsigned>(event.flags));
        break;
    }
    return text;
}

} // namespace vst3host
