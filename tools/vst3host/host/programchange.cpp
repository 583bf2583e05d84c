/*
 * Selects a program by name and works out which values the processor must then receive. The
 * controller's parameters are listed once, and that list drives the search for the program
 * parameter, the snapshot of old values and the final comparison. The handler links the two sides:
 * it is emptied before the value is set, then searched for a restart request. An early return
 * carries an error and no changes.
 */
#include "host/programchange.h"

#include "host/results.h"
#include "host/text.h"

#include <map>

namespace vst3host
{

namespace
{

using Vst::ParameterInfo;

std::vector<ParameterInfo> parameterInfos(Vst::IEditController& controller)
{
    std::vector<ParameterInfo> infos;
    const int32 count = controller.getParameterCount();
    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info = {};
        // An entry the controller fails to describe is skipped, so it can be neither the program
        // parameter nor one of the changes.
        if (controller.getParameterInfo(index, info) == kResultOk)
        {
            infos.push_back(info);
        }
    }
    return infos;
}

} // namespace

ProgramChoice chooseProgram(Vst::IEditController& controller, ComponentHandler& handler,
                            const std::string& name)
{
    ProgramChoice choice;
    const std::vector<ParameterInfo> infos = parameterInfos(controller);
    const ParameterInfo* programChange = nullptr;
    for (const ParameterInfo& info : infos)
    {
        if (info.flags & ParameterInfo::kIsProgramChange)
        {
            programChange = &info;
            break;
        }
    }
    if (!programChange)
    {
        choice.error = "the controller has no program-change parameter";
        return choice;
    }
    const ParamID programId = programChange->id;

    std::u16string typed = toUtf16(name);
    ParamValue value = 0;
    const tresult read = controller.getParamValueByString(programId, typed.data(), value);
    if (read != kResultOk)
    {
        choice.error = "no program \"" + name + "\": getParamValueByString(" +
                       std::to_string(programId) + ") answered " + describeResult(read);
        return choice;
    }

    // The snapshot must be taken before setParamNormalized, or the comparison below would find no
    // difference.
    std::map<ParamID, ParamValue> before;
    for (const ParameterInfo& info : infos)
    {
        before[info.id] = controller.getParamNormalized(info.id);
    }
    // Drops earlier events, so that an old restart request is not mistaken for an answer to this
    // program change.
    handler.clear();
    const tresult set = controller.setParamNormalized(programId, value);
    if (set != kResultOk)
    {
        choice.error =
            "setParamNormalized(" + std::to_string(programId) + ") answered " + describeResult(set);
        return choice;
    }
    bool restarted = false;
    for (const auto& event : handler.events())
    {
        // The flags are a mask, so the request counts even when other bits are set with it.
        restarted = restarted || (event.kind == ComponentHandler::Event::restartComponent &&
                                  (event.flags & Vst::kParamValuesChanged));
    }

    for (const ParameterInfo& info : infos)
    {
        if (info.flags & ParameterInfo::kIsReadOnly)
        {
            continue;
        }
        // Without a restart request a host re-reads nothing but the parameter it set.
        const ParamValue now = controller.getParamNormalized(info.id);
        // The program parameter is sent even if its value is unchanged; others need both the
        // restart and a difference. After a restart, a parameter that went from 0.2 to 0.7 yields
        // one point, 0.7 at offset 0.
        if (info.id == programId || (restarted && now != before[info.id]))
        {
            choice.changes.push_back({info.id, {{0, now}}});
        }
    }
    return choice;
}

} // namespace vst3host
