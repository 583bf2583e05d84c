/*
 * Answers the host's questions about parameters, units and program lists from containers that a
 * derived controller fills. Calls that carry a tag find their parameter through getParameterObject
 * and delegate the conversion or storage to it. Edits travel the other way, through beginEdit,
 * performEdit and endEdit to the host's component handler. EditControllerEx1 adds units and
 * program lists, reached by position or, for lists, also by id through an index map. Each
 * terminate releases its own level first and then calls the base class.
 */
#include "sdk/editcontroller.h"

#include "base/fstring.h"

#include <new>

namespace Steinberg
{
namespace Vst
{

// Until the host says otherwise, knobs drag vertically.
KnobMode EditController::hostKnobMode = kLinearMode;

EditController::EditController() = default;
EditController::~EditController() = default;

tresult PLUGIN_API EditController::initialize(FUnknown* context)
{
    return ComponentBase::initialize(context);
}

tresult PLUGIN_API EditController::terminate()
{
    parameters.removeAll();
    // From here on the edit calls answer kResultFalse, as they do before a handler is set.
    componentHandler.reset();
    return ComponentBase::terminate();
}

// The base reads and writes no state; a controller with something to restore or save overrides
// these three calls.
tresult PLUGIN_API EditController::setComponentState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API EditController::setState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API EditController::getState(IBStream* /*state*/)
{
    return kNotImplemented;
}

int32 PLUGIN_API EditController::getParameterCount()
{
    return parameters.getParameterCount();
}

tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    // Looks up by position, not by tag, and goes straight to the container, so an override of
    // getParameterObject has no effect here.
    Parameter* parameter = parameters.getParameterByIndex(paramIndex);
    if (!parameter)
    {
        return kResultFalse;
    }
    info = parameter->getInfo();
    return kResultTrue;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string)
{
    // A missing parameter and a null buffer are both refused before anything is written.
    Parameter* parameter = getParameterObject(tag);
    if (!parameter || !string)
    {
        return kResultFalse;
    }
    parameter->toString(valueNormalized, string);
    return kResultOk;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized)
{
    Parameter* parameter = getParameterObject(tag);
    if (!parameter || !string)
    {
        return kResultFalse;
    }
    // Turns the parameter's yes or no into a result code, so text it cannot parse reaches the host
    // as kResultFalse.
    return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID tag,
                                                             ParamValue valueNormalized)
{
    Parameter* parameter = getParameterObject(tag);
    // With no parameter for the tag the value passes through unchanged: 0.25 comes back as 0.25.
    return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
    Parameter* parameter = getParameterObject(tag);
    return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID tag)
{
    Parameter* parameter = getParameterObject(tag);
    // An unknown tag reads as 0.0, which a caller cannot tell from a parameter that stands at 0.
    return parameter ? parameter->getNormalized() : 0.0;
}

tresult PLUGIN_API EditController::setParamNormalized(ParamID tag, ParamValue value)
{
    Parameter* parameter = getParameterObject(tag);
    if (!parameter)
    {
        return kResultFalse;
    }
    // Updates the controller's parameter without calling the component handler; telling the host
    // of an edit is the job of performEdit.
    parameter->setNormalized(value);
    return kResultOk;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler)
{
    // Replaces any earlier handler. Null is accepted and turns edit reporting off.
    componentHandler = handler;
    return kResultOk;
}

IPlugView* PLUGIN_API EditController::createView(FIDString /*name*/)
{
    return nullptr;
}

tresult PLUGIN_API EditController::setKnobMode(KnobMode mode)
{
    // The mode is static, so a call on one controller changes it for every controller in the
    // module, and the latest call wins.
    hostKnobMode = mode;
    return kResultOk;
}

tresult PLUGIN_API EditController::openHelp(TBool /*onlyCheck*/)
{
    return kResultFalse;
}

tresult PLUGIN_API EditController::openAboutBox(TBool /*onlyCheck*/)
{
    return kResultFalse;
}

tresult EditController::beginEdit(ParamID tag)
{
    return componentHandler ? componentHandler->beginEdit(tag) : kResultFalse;
}

tresult EditController::performEdit(ParamID tag, ParamValue valueNormalized)
{
    // Only forwards the value. The controller's own parameter changes through setParamNormalized,
    // so a caller that wants both must make both calls.
    return componentHandler ? componentHandler->performEdit(tag, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID tag)
{
    return componentHandler ? componentHandler->endEdit(tag) : kResultFalse;
}

tresult PLUGIN_API EditController::queryInterface(const TUID iid, void** obj)
{
    // Tries this class's interfaces in turn and stops at the first that answers; other ids, and a
    // null obj, go on to the base class.
    if (obj &&
        (answerFace<IEditController>(iid, obj, this) || answerFace<IPluginBase>(iid, obj, this) ||
         answerFace<IEditController2>(iid, obj, this)))
    {
        return kResultOk;
    }
    return ComponentBase::queryInterface(iid, obj);
}

ProgramList::ProgramList(const TChar* name, ProgramListID listId, UnitID unitId)
    : info{}, unitId(unitId)
{
    // The name field holds 128 characters, and the limit is passed so that a longer name cannot
    // run past it. The braces above have zeroed info, so programCount starts at 0.
    UString(info.name, 128).assign(name);
    info.id = listId;
}

ProgramList::~ProgramList() = default;

int32 ProgramList::addProgram(const TChar* name)
{
    // A null name is stored as an empty one, so the program still takes up an index.
    names.emplace_back(name ? name : u"");
    ++info.programCount;
    // The count has already grown: the first program makes it 1 and gets index 0.
    return info.programCount - 1;
}

tresult ProgramList::getProgramName(int32 programIndex, String128 name)
{
    // The range check comes before the cast to size_t, which would turn -1 into a huge index.
    if (programIndex < 0 || programIndex >= static_cast<int32>(names.size()) || !name)
    {
        return kResultFalse;
    }
    UString(name, 128).assign(names[static_cast<size_t>(programIndex)].c_str());
    return kResultTrue;
}

tresult ProgramList::getProgramInfo(int32 /*programIndex*/, CStringA /*attributeId*/,
                                    String128 /*value*/)
{
    return kResultFalse;
}

Parameter* ProgramList::getParameter()
{
    // Built once and then reused, so programs added after the first successful call do not appear
    // in the parameter.
    if (!parameter)
    {
        // The list's id doubles as the parameter's tag: list 5 gives parameter 5. It must
        // therefore not collide with the tag of another parameter in the same controller.
        auto* list = new (std::nothrow) StringListParameter(
            info.name, static_cast<ParamID>(info.id), nullptr,
            ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange,
            unitId);
        if (list)
        {
            for (const std::u16string& name : names)
            {
                list->appendString(name.c_str());
            }
        }
        // After a failed allocation this stays null, so the next call tries again.
        parameter = list;
    }
    return parameter;
}

EditControllerEx1::EditControllerEx1() = default;
EditControllerEx1::~EditControllerEx1() = default;

bool EditControllerEx1::addUnit(Unit* unit)
{
    if (!unit)
    {
        return false;
    }
    // adopt takes over the caller's reference without adding one, so the caller must not release
    // the unit afterwards.
    units.push_back(IPtr<Unit>::adopt(unit));
    return true;
}

bool EditControllerEx1::addProgramList(ProgramList* list)
{
    if (!list)
    {
        return false;
    }
    // Must come before push_back, while size() is still the index the new list will get: with two
    // lists present, the third is recorded as 2. A repeated id overwrites the entry, so lookup by
    // id then finds the newer list, while both remain reachable by position.
    programIndexMap[list->getID()] = programLists.size();
    programLists.push_back(IPtr<ProgramList>::adopt(list));
    return true;
}

ProgramList* EditControllerEx1::getProgramList(ProgramListID listId) const
{
    auto it = programIndexMap.find(listId);
    return it == programIndexMap.end() ? nullptr : programLists[it->second].get();
}

tresult PLUGIN_API EditControllerEx1::terminate()
{
    // The map holds positions in programLists, so the two are cleared together; a leftover entry
    // would index past the end of the empty vector.
    units.clear();
    programLists.clear();
    programIndexMap.clear();
    return EditController::terminate();
}

int32 PLUGIN_API EditControllerEx1::getUnitCount()
{
    return static_cast<int32>(units.size());
}

tresult PLUGIN_API EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    // Valid positions run from 0 to the count minus one; outside them info is left as it was.
    if (unitIndex < 0 || unitIndex >= getUnitCount())
    {
        return kResultFalse;
    }
    info = units[static_cast<size_t>(unitIndex)]->getInfo();
    return kResultTrue;
}

int32 PLUGIN_API EditControllerEx1::getProgramListCount()
{
    return static_cast<int32>(programLists.size());
}

tresult PLUGIN_API EditControllerEx1::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
    if (listIndex < 0 || listIndex >= getProgramListCount())
    {
        return kResultFalse;
    }
    info = programLists[static_cast<size_t>(listIndex)]->getInfo();
    return kResultTrue;
}

tresult PLUGIN_API EditControllerEx1::getProgramName(ProgramListID listId, int32 programIndex,
                                                     String128 name)
{
    // The host names the list by id here, not by position; an unknown id answers kResultFalse, and
    // the list itself checks programIndex.
    ProgramList* list = getProgramList(listId);
    return list ? list->getProgramName(programIndex, name) : kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::getProgramInfo(ProgramListID listId, int32 programIndex,
                                                     CStringA attributeId, String128 attributeValue)
{
    ProgramList* list = getProgramList(listId);
    return list ? list->getProgramInfo(programIndex, attributeId, attributeValue) : kResultFalse;
}

// No pitch names are offered: this call and the next both refuse, and the name buffer stays
// untouched.
tresult PLUGIN_API EditControllerEx1::hasProgramPitchNames(ProgramListID /*listId*/,
                                                           int32 /*programIndex*/)
{
    return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::getProgramPitchName(ProgramListID /*listId*/,
                                                          int32 /*programIndex*/,
                                                          int16 /*midiPitch*/, String128 /*name*/)
{
    return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::selectUnit(UnitID unitId)
{
    // Kept for getSelectedUnit to return.
    selectedUnit = unitId;
    return kResultOk;
}

tresult PLUGIN_API EditControllerEx1::getUnitByBus(MediaType /*type*/, BusDirection /*dir*/,
                                                   int32 /*busIndex*/, int32 /*channel*/,
                                                   UnitID& /*unitId*/)
{
    // No bus is tied to a unit, so unitId is not written.
    return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::setUnitProgramData(int32 /*listOrUnitId*/,
                                                         int32 /*programIndex*/, IBStream* /*data*/)
{
    return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::queryInterface(const TUID iid, void** obj)
{
    if (obj && answerFace<IUnitInfo>(iid, obj, this))
    {
        return kResultOk;
    }
    return EditController::queryInterface(iid, obj);
}

} // namespace Vst
} // namespace Steinberg
