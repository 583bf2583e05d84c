// Units and program lists.
#pragma once

#include "ibstream.h"
#include "vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// Units form a tree through parentUnitId, and programListId ties a unit to a program list; the
// controller's root unit has kNoParentUnitId as parent and kBankId as its list. A host counts
// units or lists first, then fetches each record by index, and uses the ids found there for the
// program calls.
struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};
// Host and plug-in are built separately and share this record in memory, so its layout must not
// move: 4 + 4 + 128 * 2 + 4 = 268 bytes, with no padding.
static_assert(sizeof(UnitInfo) == 268, "UnitInfo size");
static_assert(offsetof(UnitInfo, id) == 0, "UnitInfo::id");
static_assert(offsetof(UnitInfo, parentUnitId) == 4, "UnitInfo::parentUnitId");
static_assert(offsetof(UnitInfo, name) == 8, "UnitInfo::name");
static_assert(offsetof(UnitInfo, programListId) == 264, "UnitInfo::programListId");

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    // Valid program indices run from 0 to programCount - 1, so the four "Bank" programs are 0 to
    // 3.
    int32 programCount;
};
static_assert(sizeof(ProgramListInfo) == 264, "ProgramListInfo size");
static_assert(offsetof(ProgramListInfo, id) == 0, "ProgramListInfo::id");
static_assert(offsetof(ProgramListInfo, name) == 4, "ProgramListInfo::name");
static_assert(offsetof(ProgramListInfo, programCount) == 260, "ProgramListInfo::programCount");

// On the controller. UI thread.
class IUnitInfo : public FUnknown
{
public:
    // Callers reach these methods by their position in the virtual table, so reordering, inserting
    // or removing one breaks hosts already built.
    virtual int32 PLUGIN_API getUnitCount() = 0;
    virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 PLUGIN_API getProgramListCount() = 0;
    virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    // Takes the list's id, not its index as getProgramListInfo does: 123 for "Bank".
    virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex,
                                              String128 name) = 0;
    virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex,
                                              CStringA attributeId, String128 attributeValue) = 0;
    virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex,
                                                   int16 midiPitch, String128 name) = 0;
    virtual UnitID PLUGIN_API getSelectedUnit() = 0;
    virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;
    // VornController answers only for event input bus 0, channel 0, with the root unit; otherwise
    // it returns kResultFalse and leaves unitId unwritten.
    virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex,
                                            int32 channel, UnitID& unitId) = 0;
    virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex,
                                                  IBStream* data) = 0;

    DECLARE_INTERFACE_IID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
};

} // namespace Vst
} // namespace Steinberg
