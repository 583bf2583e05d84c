/*
 * Keeps one table that pairs interface identifiers with their names and searches it for
 * diagnostics. interfaceName scans the table, describeIid falls back on the GUID text when the
 * scan finds nothing, and knownInterfaces hands out the table itself so that callers can walk it.
 */
#include "host/interfacenames.h"

#include "host/text.h"
#include "vst/ibstream.h"
#include "vst/ipluginbase.h"
#include "vst/iplugview.h"
#include "vst/ivstaudioprocessor.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"
#include "vst/ivstevents.h"
#include "vst/ivsthostapplication.h"
#include "vst/ivstmessage.h"
#include "vst/ivstmidimapping.h"
#include "vst/ivstparameterchanges.h"
#include "vst/ivstunits.h"

#include <iterator>

namespace vst3host
{

namespace
{

// Each name next to the constant it describes, so no identifier is written twice.
#define VST3HOST_FACE(scope, name)                                                                 \
    InterfaceEntry                                                                                 \
    {                                                                                              \
        scope::name::iid, #name                                                                    \
    }

// Each entry refers to the interface's own iid constant and holds no copy. The text is the name
// without its scope, so Steinberg::Vst::IComponent reads "IComponent". To add an interface,
// include its header above and add a line here; until then describeIid shows it as a GUID.
// FUnknown must stay first, as the header promises.
const InterfaceEntry entries[] = {
    VST3HOST_FACE(Steinberg, FUnknown),
    VST3HOST_FACE(Steinberg, IPluginBase),
    VST3HOST_FACE(Steinberg, IPluginFactory),
    VST3HOST_FACE(Steinberg, IPluginFactory2),
    VST3HOST_FACE(Steinberg, IPluginFactory3),
    VST3HOST_FACE(Steinberg, IBStream),
    VST3HOST_FACE(Steinberg, IPlugView),
    VST3HOST_FACE(Steinberg, IPlugFrame),
    VST3HOST_FACE(Steinberg, IPlugViewContentScaleSupport),
    VST3HOST_FACE(Steinberg::Linux, IEventHandler),
    VST3HOST_FACE(Steinberg::Linux, ITimerHandler),
    VST3HOST_FACE(Steinberg::Linux, IRunLoop),
    VST3HOST_FACE(Steinberg::Vst, IComponent),
    VST3HOST_FACE(Steinberg::Vst, IAudioProcessor),
    VST3HOST_FACE(Steinberg::Vst, IProcessContextRequirements),
    VST3HOST_FACE(Steinberg::Vst, IEditController),
    VST3HOST_FACE(Steinberg::Vst, IEditController2),
    VST3HOST_FACE(Steinberg::Vst, IComponentHandler),
    VST3HOST_FACE(Steinberg::Vst, IComponentHandler2),
    VST3HOST_FACE(Steinberg::Vst, IUnitInfo),
    VST3HOST_FACE(Steinberg::Vst, IConnectionPoint),
    VST3HOST_FACE(Steinberg::Vst, IMessage),
    VST3HOST_FACE(Steinberg::Vst, IAttributeList),
    VST3HOST_FACE(Steinberg::Vst, IHostApplication),
    VST3HOST_FACE(Steinberg::Vst, IParameterChanges),
    VST3HOST_FACE(Steinberg::Vst, IParamValueQueue),
    VST3HOST_FACE(Steinberg::Vst, IEventList),
    VST3HOST_FACE(Steinberg::Vst, IMidiMapping),
};

#undef VST3HOST_FACE

} // namespace

// The count comes from the array, so it follows the table as entries are added. The table has
// static storage: callers must not free it, and the pointer stays valid for the life of the
// program.
const InterfaceEntry* knownInterfaces(size_t& count)
{
    count = std::size(entries);
    return entries;
}

// The names are string literals, so a result may be kept without copying it. The scan stops at the
// first match.
const char* interfaceName(const TUID iid)
{
    for (const auto& entry : entries)
    {
        if (iidEqual(entry.iid, iid))
        {
            return entry.name;
        }
    }
    return nullptr;
}

std::string describeIid(const TUID iid)
{
    const char* name = interfaceName(iid);
    // The null test has to come first, since a std::string must not be built from a null pointer.
    return name ? std::string(name) : uidGuid(iid);
}

} // namespace vst3host
