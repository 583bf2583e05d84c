#include "vorncontroller.h"

#include "base/fstring.h"
#include "indicators.h"
#include "parameters.h"
#include "processorstate.h"
#include "programs.h"
#include "vornids.h"
#include "vst/ivstcomponent.h"

#include <new>

namespace Steinberg
{
namespace Vst
{

FUnknown* VornController::createInstance(void* /*context*/)
{
    auto* controller = new (std::nothrow) VornController;
    return controller ? static_cast<IEditController*>(controller) : nullptr;
}

namespace
{

enum class Kind
{
    mode,
    volume,
    button,
    led
};

struct ParameterRow
{
    ParamID id;
    Kind kind;
    const char8* title;
};

// Every parameter after Bypass and Bank, in the order hosts list them: by the stage numbers of
// the titles (In, Conv, Out), not by id.
constexpr ParameterRow kParameterRows[] = {
    {kModeId, Kind::mode, nullptr}, // ModeParameter names itself "Mode"
    {kIn1Id, Kind::volume, "Mixer1 L"},
    {kIn2Id, Kind::volume, "Mixer1 R"},
    {kConv1Id, Kind::volume, "Mixer2 L"},
    {kConv2Id, Kind::volume, "Mixer2 R"},
    {kOut1Id, Kind::volume, "Mixer3 L"},
    {kOut2Id, Kind::volume, "Mixer3 R"},
    {kMuteIn1Id, Kind::button, "Mute Mix1 L"},
    {kMuteIn2Id, Kind::button, "Mute Mix1 R"},
    {kMuteConv1Id, Kind::button, "Mute Mix2 L"},
    {kMuteConv2Id, Kind::button, "Mute Mix2 R"},
    {kMuteOut1Id, Kind::button, "Mute Mix3 L"},
    {kMuteOut2Id, Kind::button, "Mute Mix3 R"},
    {kPhaseIn1Id, Kind::button, "Phase Mix1 L"},
    {kPhaseIn2Id, Kind::button, "Phase Mix1 R"},
    {kPhaseConv1Id, Kind::button, "Phase Mix2 L"},
    {kPhaseConv2Id, Kind::button, "Phase Mix2 R"},
    {kPhaseOut1Id, Kind::button, "Phase Mix3 L"},
    {kPhaseOut2Id, Kind::button, "Phase Mix3 R"},
    {kSwapInId, Kind::button, "Swap Mix1 Channels"},
    {kSwapConvId, Kind::button, "Swap Mix2 Channels"},
    {kSwapOutId, Kind::button, "Swap Mix3 Channels"},
    {cModeIn1, Kind::led, "Mode Mix1 L"},
    {cModeIn2, Kind::led, "Mode Mix1 R"},
    {cModeConv1, Kind::led, "Mode Mix2 L"},
    {cModeConv2, Kind::led, "Mode Mix2 R"},
    {cModeOut1, Kind::led, "Mode Mix3 L"},
    {cModeOut2, Kind::led, "Mode Mix3 R"},
};

Parameter* makeParameter(const ParameterRow& row)
{
    constexpr int32 automate = ParameterInfo::kCanAutomate;
    switch (row.kind)
    {
    case Kind::mode:
        return new (std::nothrow) ModeParameter(automate, row.id);
    case Kind::volume:
        return new (std::nothrow) VolumeParameter(automate, row.id, row.title);
    case Kind::button:
        return new (std::nothrow) ButtonParameter(automate, row.id, row.title);
    case Kind::led:
        return new (std::nothrow) Led(row.id, row.title);
    }
    return nullptr;
}

// The stored mode as parameter 101 shows it: 0 Encoder, 1 Decoder, anything else Inline.
ParamValue modeValue(int32 mode)
{
    return mode == kEncoder ? 0.0 : mode == kDecoder ? 0.5 : 1.0;
}

ParamValue switchValue(int32 stored)
{
    return stored != 0 ? 1.0 : 0.0;
}

} // namespace

tresult PLUGIN_API VornController::initialize(FUnknown* context)
{
    const tresult result = EditControllerEx1::initialize(context);
    if (result != kResultOk)
    {
        return result;
    }
    // The base refuses a second initialize only by the context it holds; after one without a
    // context the set is already here and must not be added twice.
    if (getParameterCount() > 0)
    {
        return kResultFalse;
    }

    UnitInfo rootInfo{};
    rootInfo.id = kRootUnitId;
    rootInfo.parentUnitId = kNoParentUnitId;
    UString(rootInfo.name, 128).fromAscii("Root");
    rootInfo.programListId = kBankId;
    addUnit(new (std::nothrow) Unit(rootInfo));

    parameters.addParameter(String("Bypass").text16(), nullptr, 1, 0.0,
                            ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId,
                            kRootUnitId, nullptr);

    // The list is added before its programs, and its parameter is asked for only after them:
    // the parameter takes its entries from the list as it stands on that first call.
    auto* bank = new (std::nothrow) ProgramList(String("Bank").text16(), kBankId, kRootUnitId);
    addProgramList(bank);
    if (bank)
    {
        String name;
        for (const Program& program : kPrograms)
        {
            name.printf(program.name);
            bank->addProgram(name.text16());
        }
        if (Parameter* programChange = bank->getParameter())
        {
            // Hosts change programs through the list, not by automation.
            programChange->getInfo().flags &= ~ParameterInfo::kCanAutomate;
            parameters.addParameter(programChange);
        }
    }

    for (const ParameterRow& row : kParameterRows)
    {
        parameters.addParameter(makeParameter(row));
    }
    return kResultOk;
}

tresult PLUGIN_API VornController::terminate()
{
    return EditControllerEx1::terminate();
}

tresult PLUGIN_API VornController::setComponentState(IBStream* state)
{
    // Every value is read before any is applied, so a short state changes nothing.
    ProcessorState stored;
    if (!stored.read(state))
    {
        return kResultFalse;
    }

    setParamNormalized(kBypassId, switchValue(stored.bypass));
    setParamNormalized(kModeId, modeValue(stored.mode));
    for (ParamID id = kIn1Id; id <= kConv2Id; ++id)
    {
        // Unclamped: setNormalized clamps, and takes NaN to 0.
        setParamNormalized(id, dbToNormalized(stored.gain(id)));
    }
    for (ParamID id = kMuteIn1Id; id <= kSwapConvId; ++id)
    {
        setParamNormalized(id, switchValue(stored.switchValue(id)));
    }
    // The base's setter: the stored values, not the program's, stay in the 22 parameters.
    EditController::setParamNormalized(kBankId,
                                       static_cast<ParamValue>(stored.programIndex) * (1.0 / 3.0));

    // The processor sends no indicators after a restore, so they are worked out here. Only an
    // exact 1 exchanges a stage's pair, which agrees with the processor on the 0 and 1 it writes.
    const IndicatorCodes codes =
        indicatorCodes(stored.mode, stored.switchValue(kSwapInId) == 1,
                       stored.switchValue(kSwapOutId) == 1, stored.switchValue(kSwapConvId) == 1);
    for (int32 i = 0; i < kIndicatorCount; ++i)
    {
        setParamNormalized(kIndicatorIds[i], codes.code[i]);
    }
    return kResultOk;
}

tresult PLUGIN_API VornController::setParamNormalized(ParamID tag, ParamValue value)
{
    const tresult result = EditController::setParamNormalized(tag, value);
    if (result != kResultOk || tag != kBankId)
    {
        return result;
    }
    // The value as passed, not as the parameter clamped it, chooses the program.
    const Program& program = kPrograms[programIndexForValue(value)];
    for (ParamID id = kFirstProgramId; id <= kLastProgramId; ++id)
    {
        EditController::setParamNormalized(id, program.value(id));
    }
    // No edits are reported: the host re-reads the values and sends them on to the processor.
    if (componentHandler)
    {
        componentHandler->restartComponent(kParamValuesChanged);
    }
    return result;
}

tresult PLUGIN_API VornController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string)
{
    return EditController::getParamStringByValue(tag, valueNormalized, string);
}

tresult PLUGIN_API VornController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized)
{
    return EditController::getParamValueByString(tag, string, valueNormalized);
}

tresult PLUGIN_API VornController::getUnitByBus(MediaType type, BusDirection dir, int32 busIndex,
                                                int32 channel, UnitID& unitId)
{
    if (type == kEvent && dir == kInput && busIndex == 0 && channel == 0)
    {
        unitId = kRootUnitId;
        return kResultOk;
    }
    return kResultFalse;
}

} // namespace Vst
} // namespace Steinberg
