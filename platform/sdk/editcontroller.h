// Controller bases: parameters, the host's component handler, units and program lists.
#pragma once

#include "sdk/componentbase.h"
#include "sdk/parameters.h"
#include "vst/ivsteditcontroller.h"
#include "vst/ivstunits.h"

#include <map>
#include <string>
#include <vector>

namespace Steinberg
{
namespace Vst
{

// UI thread.
class EditController : public ComponentBase, public IEditController, public IEditController2
{
public:
    EditController();
    ~EditController() override;

    tresult PLUGIN_API initialize(FUnknown* context) override;
    // Releases the parameters, the component handler, the context and the peer.
    tresult PLUGIN_API terminate() override;

    // The base answers kNotImplemented to the three state calls.
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    int32 PLUGIN_API getParameterCount() override;
    // paramIndex is a position from 0 to getParameterCount() - 1, unlike the tag that the calls
    // below take.
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                             String128 string) override;
    // valueNormalized is meaningful only when the answer is kResultOk.
    tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                             ParamValue& valueNormalized) override;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
    ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
    // The base has no editor and returns null; a controller with a window overrides this.
    IPlugView* PLUGIN_API createView(FIDString name) override;

    tresult PLUGIN_API setKnobMode(KnobMode mode) override;
    tresult PLUGIN_API openHelp(TBool onlyCheck) override;
    tresult PLUGIN_API openAboutBox(TBool onlyCheck) override;

    // Edits reported to the host; kResultFalse without a component handler.
    virtual tresult beginEdit(ParamID tag);
    // Belongs between beginEdit and endEdit for the same tag, so that the host can treat a whole
    // drag as one gesture.
    virtual tresult performEdit(ParamID tag, ParamValue valueNormalized);
    virtual tresult endEdit(ParamID tag);

    // The single point where a tag becomes a parameter for the calls above. An override redirects
    // them all; it may return null, which each of them handles. The pointer is borrowed.
    virtual Parameter* getParameterObject(ParamID tag) { return parameters.getParameter(tag); }
    IComponentHandler* getComponentHandler() const { return componentHandler.get(); }
    static KnobMode getHostKnobMode() { return hostKnobMode; }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    FOBJECT_REFCOUNT_METHODS

protected:
    ParameterContainer parameters;
    // Null until the host sets a handler and again after terminate, so test getComponentHandler()
    // before using it.
    IPtr<IComponentHandler> componentHandler;
    // One value shared by all controllers in the module, which is why it outlives any single one
    // and terminate leaves it alone.
    static KnobMode hostKnobMode;
};

// A counted holder for one UnitInfo. It keeps its own copy, fixed at construction, so later
// changes to the caller's struct have no effect.
class Unit : public FObject
{
public:
    explicit Unit(const UnitInfo& info) : info(info) {}
    const UnitInfo& getInfo() const { return info; }
    UnitID getID() const { return info.id; }

private:
    UnitInfo info;
};

// The named programs of one list, in the order they were added; a program's index is its place in
// that order. It can present itself to the host as a list parameter whose entries are the program
// names.
class ProgramList : public FObject
{
public:
    ProgramList(const TChar* name, ProgramListID listId, UnitID unitId);
    ~ProgramList() override;

    const ProgramListInfo& getInfo() const { return info; }
    ProgramListID getID() const { return info.id; }
    int32 addProgram(const TChar* name); // index of the new program
    tresult getProgramName(int32 programIndex, String128 name);
    // The base has no attributes to give and answers kResultFalse for any program; a derived use
    // must not expect value to be filled.
    tresult getProgramInfo(int32 programIndex, CStringA attributeId, String128 value);
    // Builds the program-change parameter on the first call from the list as it stands;
    // the list keeps a pointer but not a reference.
    Parameter* getParameter();

private:
    // programCount must stay equal to names.size(): the host reads the count from here, while
    // getProgramName checks against the vector. addProgram raises both together.
    ProgramListInfo info;
    // Handed to the parameter that getParameter builds, which places it in this unit.
    UnitID unitId;
    // Own copies, so the caller's strings need not outlive addProgram.
    std::vector<std::u16string> names;
    Parameter* parameter = nullptr;
};

// A controller that also describes its units and program lists to the host. The derived class adds
// them, usually in initialize; the host then counts them, walks them by position and asks for
// program names by list id.
class EditControllerEx1 : public EditController, public IUnitInfo
{
public:
    EditControllerEx1();
    ~EditControllerEx1() override;

    // Each takes over the caller's reference.
    bool addUnit(Unit* unit);
    bool addProgramList(ProgramList* list);
    // The pointer is borrowed and lasts only until terminate drops the lists; null for an unknown
    // id.
    ProgramList* getProgramList(ProgramListID listId) const;

    // Releases units and program lists, then everything EditController holds.
    tresult PLUGIN_API terminate() override;

    int32 PLUGIN_API getUnitCount() override;
    tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
    int32 PLUGIN_API getProgramListCount() override;
    // listIndex is a position. The id in the returned info is what getProgramName and
    // getProgramInfo expect.
    tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex,
                                      String128 name) override;
    tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex,
                                      CStringA attributeId, String128 attributeValue) override;
    tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
    tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex,
                                           int16 midiPitch, String128 name) override;
    UnitID PLUGIN_API getSelectedUnit() override { return selectedUnit; }
    tresult PLUGIN_API selectUnit(UnitID unitId) override;
    tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                    UnitID& unitId) override;
    tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex,
                                          IBStream* data) override;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    FOBJECT_REFCOUNT_METHODS

protected:
    std::vector<IPtr<Unit>> units;
    // Order matters: the host walks it by position, and programIndexMap stores those positions.
    // Removing or reordering an element means rebuilding the map.
    std::vector<IPtr<ProgramList>> programLists;
    // From list id to position in programLists: if the first list added has id 7, the entry is 7
    // to 0.
    std::map<ProgramListID, size_t> programIndexMap;
    // The root unit counts as selected until the host calls selectUnit.
    UnitID selectedUnit = kRootUnitId;
};

} // namespace Vst
} // namespace Steinberg
