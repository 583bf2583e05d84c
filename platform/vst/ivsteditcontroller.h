// The edit controller, its parameter records and the host's component handler.
#pragma once

#include "ibstream.h"
#include "ipluginbase.h"
#include "vsttypes.h"

namespace Steinberg
{
// Connects a plug-in's parameters and editor to the host. The host lists parameters by index
// through ParameterInfo, then addresses them by id, with values crossing the interface in
// normalised form. User edits go the other way, through the IComponentHandler given to
// setComponentHandler, which also takes restart requests. The view is only ever returned by
// pointer, so this forward declaration is enough and the view's header isn't needed.
class IPlugView;

namespace Vst
{

struct ParameterInfo
{
    // Flags combine with OR, so an automatable bypass is 0x10001. The numbering jumps from bit 4
    // to bit 15, and the values are shared with the host, so they can't be renumbered.
    enum ParameterFlags : int32
    {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // Evenly spaced steps lie at k / stepCount: a count of 2 gives 0, 0.5 and 1.
    int32 stepCount; // 0 continuous, 1 toggle, n: n + 1 values
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};
// The id and three 256-byte strings end at 772, and stepCount fills the gap up to 776, where the
// double is already aligned. No padding is needed, and the last two fields end at 792.
static_assert(sizeof(ParameterInfo) == 792, "ParameterInfo size");
static_assert(offsetof(ParameterInfo, id) == 0, "ParameterInfo::id");
static_assert(offsetof(ParameterInfo, title) == 4, "ParameterInfo::title");
static_assert(offsetof(ParameterInfo, shortTitle) == 260, "ParameterInfo::shortTitle");
static_assert(offsetof(ParameterInfo, units) == 516, "ParameterInfo::units");
static_assert(offsetof(ParameterInfo, stepCount) == 772, "ParameterInfo::stepCount");
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776,
              "ParameterInfo::defaultNormalizedValue");
static_assert(offsetof(ParameterInfo, unitId) == 784, "ParameterInfo::unitId");
static_assert(offsetof(ParameterInfo, flags) == 788, "ParameterInfo::flags");

// One restartComponent call can report several changes: kLatencyChanged | kParamTitlesChanged is
// 0x18.
enum RestartFlags : int32
{
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
    kMidiCCAssignmentChanged = 1 << 5,
    kNoteExpressionChanged = 1 << 6,
    kIoTitlesChanged = 1 << 7,
    kPrefetchableSupportChanged = 1 << 8,
    kRoutingInfoChanged = 1 << 9
};

enum KnobModes : int32
{
    kCircularMode = 0,
    kRelativCircularMode = 1,
    kLinearMode = 2
};

// Host side: edits and restart requests. UI thread only.
class IComponentHandler : public FUnknown
{
public:
    // An edit gesture is beginEdit, any number of performEdit calls, then endEdit, all with the
    // same id. Without the closing call the host can't tell that the gesture is over.
    virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

    DECLARE_INTERFACE_IID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

// Host side, optional. UI thread only.
class IComponentHandler2 : public FUnknown
{
public:
    virtual tresult PLUGIN_API setDirty(TBool state) = 0;
    virtual tresult PLUGIN_API requestOpenEditor(FIDString name) = 0;
    virtual tresult PLUGIN_API startGroupEdit() = 0;
    virtual tresult PLUGIN_API finishGroupEdit() = 0;

    DECLARE_INTERFACE_IID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);
};

// UI thread.
class IEditController : public IPluginBase
{
public:
    // This receives the state saved by the processing component, so that the controller's values
    // can follow it; setState and getState below handle the controller's own data.
    virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;
    virtual int32 PLUGIN_API getParameterCount() = 0;
    virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // As a parameter, String128 decays to a pointer, so the compiler doesn't check its size.
    // Writers must keep to 128 units, terminator included.
    virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                     String128 string) = 0;
    virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string,
                                                     ParamValue& valueNormalized) = 0;
    virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id,
                                                         ParamValue valueNormalized) = 0;
    virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
    virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0; // may be null
    // The caller owns the returned reference and must release it.
    virtual IPlugView* PLUGIN_API createView(FIDString name) = 0; // new reference or null

    DECLARE_INTERFACE_IID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

// UI thread, optional.
class IEditController2 : public FUnknown
{
public:
    virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
    // A true onlyCheck asks whether help is available without opening it.
    virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
    virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;

    DECLARE_INTERFACE_IID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

} // namespace Vst
} // namespace Steinberg
