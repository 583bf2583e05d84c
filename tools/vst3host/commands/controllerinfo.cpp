/*
 * Reads a controller in the order a host would: create it, initialize it, list its parameters,
 * then its units and program lists if it has them, and terminate it. Result codes go through the
 * caller's Checks, so a bad answer about one entry is noted and the listing goes on, while a
 * failed creation or initialize ends it. The listing goes to stdout; the noted failures are left
 * for the caller to print.
 */
#include "commands/controllerinfo.h"

#include "host/hostapplication.h"
#include "host/text.h"
#include "vst/ivsteditcontroller.h"
#include "vst/ivstunits.h"

#include <cstdio>
#include <string>

namespace vst3host
{
namespace cli
{

namespace
{

using namespace Steinberg::Vst;

// Gives the raw value in hex, then the names of the set bits in table order. For example 0x10001
// becomes "0x10001 (kCanAutomate | kIsBypass)", and 0 stays "0x0" without parentheses.
std::string parameterFlags(int32 flags)
{
    static const struct
    {
        int32 bit;
        const char* name;
    } known[] = {
        {ParameterInfo::kCanAutomate, "kCanAutomate"},
        {ParameterInfo::kIsReadOnly, "kIsReadOnly"},
        {ParameterInfo::kIsWrapAround, "kIsWrapAround"},
        {ParameterInfo::kIsList, "kIsList"},
        {ParameterInfo::kIsHidden, "kIsHidden"},
        {ParameterInfo::kIsProgramChange, "kIsProgramChange"},
        {ParameterInfo::kIsBypass, "kIsBypass"},
    };
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%X", static_cast<unsigned>(flags));
    std::string names;
    // Each named bit is cleared from this copy, so what remains at the end are the bits the table
    // has no name for.
    int32 rest = flags;
    for (const auto& flag : known)
    {
        if (flags & flag.bit)
        {
            names += (names.empty() ? "" : " | ") + std::string(flag.name);
            rest &= ~flag.bit;
        }
    }
    // Leftover bits are shown as one hex number rather than dropped: 0x21 ends as "0x21
    // (kCanAutomate | 0x20)".
    if (rest != 0)
    {
        char unknown[16];
        std::snprintf(unknown, sizeof(unknown), "0x%X", static_cast<unsigned>(rest));
        names += (names.empty() ? "" : " | ") + std::string(unknown);
    }
    return names.empty() ? hex : std::string(hex) + " (" + names + ")";
}

void printParameters(IEditController& controller, Checks& checks)
{
    const int32 count = controller.getParameterCount();
    std::printf("  parameters: %d\n", count);
    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info = {};
        if (!checks.result("IEditController::getParameterInfo(" + std::to_string(index) + ")",
                           controller.getParameterInfo(index, info), kResultOk))
        {
            // Without a record there is no id to ask about, so the parameter gets no line, only
            // the noted failure.
            continue;
        }
        String128 text = {};
        const std::string call =
            "IEditController::getParamStringByValue(" + std::to_string(info.id) + ", default)";
        if (!checks.result(
                call, controller.getParamStringByValue(info.id, info.defaultNormalizedValue, text),
                kResultOk))
        {
            // A failed call may have left part of a text behind, so it is emptied and the
            // parameter is still printed, with "" as its default text.
            text[0] = 0;
        }
        std::printf("    %d: id %u \"%s\", units \"%s\", flags %s, steps %d, default %.6g \"%s\", "
                    "unit %d\n",
                    index, info.id, fixedText(info.title).c_str(), fixedText(info.units).c_str(),
                    parameterFlags(info.flags).c_str(), info.stepCount, info.defaultNormalizedValue,
                    fixedText(text).c_str(), info.unitId);
        if (!fixedText(info.shortTitle).empty())
        {
            std::printf("       short title \"%s\"\n", fixedText(info.shortTitle).c_str());
        }
    }
}

// Units and program lists are counted separately and tied together only by the printed ids: a unit
// names its list by program list id, not by the list's index.
void printUnits(IUnitInfo& units, Checks& checks)
{
    const int32 unitCount = units.getUnitCount();
    std::printf("  units: %d\n", unitCount);
    for (int32 index = 0; index < unitCount; ++index)
    {
        UnitInfo info = {};
        if (checks.result("IUnitInfo::getUnitInfo(" + std::to_string(index) + ")",
                          units.getUnitInfo(index, info), kResultOk))
        {
            std::printf("    %d: id %d \"%s\", parent %d, program list %d\n", index, info.id,
                        fixedText(info.name).c_str(), info.parentUnitId, info.programListId);
        }
    }
    const int32 listCount = units.getProgramListCount();
    std::printf("  program lists: %d\n", listCount);
    for (int32 index = 0; index < listCount; ++index)
    {
        ProgramListInfo list = {};
        if (!checks.result("IUnitInfo::getProgramListInfo(" + std::to_string(index) + ")",
                           units.getProgramListInfo(index, list), kResultOk))
        {
            continue;
        }
        std::printf("    %d: id %d \"%s\", %d programs\n", index, list.id,
                    fixedText(list.name).c_str(), list.programCount);
        // Names are asked for by the list's id and the program's position in it. The zeroed buffer
        // is made anew each time, so no name carries over from the program before.
        for (int32 program = 0; program < list.programCount; ++program)
        {
            String128 name = {};
            if (checks.result("IUnitInfo::getProgramName(" + std::to_string(list.id) + ", " +
                                  std::to_string(program) + ")",
                              units.getProgramName(list.id, program, name), kResultOk))
            {
                std::printf("      program %d: \"%s\"\n", program, fixedText(name).c_str());
            }
        }
    }
}

} // namespace

// The controller is created by its own class id and run alone, without the component it belongs
// to.
void printController(IPluginFactory& factory, const PClassInfo2& info, Checks& checks)
{
    void* object = nullptr;
    const tresult created = factory.createInstance(info.cid, IEditController::iid, &object);
    if (!checks.result("IPluginFactory::createInstance(" + uidHex(info.cid) + ", IEditController)",
                       created, kResultOk) ||
        !object)
    {
        return;
    }
    auto controller = IPtr<IEditController>::adopt(static_cast<IEditController*>(object));
    auto host = HostApplication::make();
    if (!checks.result("IEditController::initialize", controller->initialize(host->unknown()),
                       kResultOk))
    {
        // A controller that refused to initialize is not terminated; its reference is simply
        // dropped.
        return;
    }
    printParameters(*controller, checks);
    // IUnitInfo is optional, so its absence is printed but not counted as a failure. The reference
    // taken here ends with this if statement, before terminate is called.
    if (auto units = queryFace<IUnitInfo>(controller.get()))
    {
        printUnits(*units, checks);
    }
    else
    {
        std::printf("  units: no IUnitInfo\n");
    }
    checks.result("IEditController::terminate", controller->terminate(), kResultOk);
}

} // namespace cli
} // namespace vst3host
