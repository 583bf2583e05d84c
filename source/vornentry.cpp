// The module's exports, its attach hook and the class factory's records.
#include "os/module.h"
#include "sdk/pluginfactory.h"
#include "version.h"
#include "vorncontroller.h"
#include "vornids.h"
#include "vornprocessor.h"

#include <cstring>
#include <new>

#if defined(_WIN32)
#include <windows.h>
// C linkage keeps the exported names unmangled, because hosts look these functions up by name.
#define VORN_EXPORT extern "C" __declspec(dllexport)
#else
#define VORN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// strncpy with the field's size as the bound, spelt out: mingw's GCC rejects that bound.
template <size_t N> void copyText(char8 (&field)[N], const char8* text)
{
    size_t i = 0;
    for (; i < N && text[i] != 0; ++i)
    {
        field[i] = text[i];
    }
    // Zeroes the rest of the field: "ab" in a field of 4 becomes a, b, 0, 0. A text of N or more
    // characters fills the field and leaves no terminating zero.
    for (; i < N; ++i)
    {
        field[i] = 0;
    }
}

PFactoryInfo makeVendorRecord()
{
    PFactoryInfo info;
    std::memset(&info, 0, sizeof(info));
    copyText(info.vendor, VORN_VENDOR);
    copyText(info.url, VORN_URL);
    copyText(info.email, VORN_EMAIL);
    info.flags = PFactoryInfo::kUnicode;
    return info;
}

PClassInfo2 makeClassRecord(const FUID& uid, const char8* category, const char8* name,
                            uint32 classFlags, const char8* subCategories)
{
    PClassInfo2 info;
    // Clears the fields that are not set below as well: vendor stays empty, so the class record
    // carries no vendor of its own.
    std::memset(&info, 0, sizeof(info));
    const FUID cid(uid.getLong1(), uid.getLong2(), uid.getLong3(), uid.getLong4());
    cid.toTUID(info.cid);
    info.cardinality = PClassInfo::kManyInstances;
    copyText(info.category, category);
    copyText(info.name, name);
    info.classFlags = classFlags;
    copyText(info.subCategories, subCategories);
    copyText(info.version, VORN_VERSION_STR);
    copyText(info.sdkVersion, VORN_SDK_VERSION_STR);
    return info;
}

// Each record is filled once, on first use; function-local statics make that thread-safe.
const PFactoryInfo& vendorRecord()
{
    static const PFactoryInfo record = makeVendorRecord();
    return record;
}

const PClassInfo2& processorRecord()
{
    // kDistributable tells hosts that the processor may run apart from its controller, so the two
    // must not depend on shared memory.
    static const PClassInfo2 record = makeClassRecord(VornProcessorUID, "Audio Module Class",
                                                      "VORN", kDistributable, "Fx|Spatial");
    return record;
}

const PClassInfo2& controllerRecord()
{
    static const PClassInfo2 record =
        makeClassRecord(VornControllerUID, "Component Controller Class", "VORNController", 0, "");
    return record;
}

} // namespace

VORN_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
    // One factory serves all callers while it lives. A repeated call adds a reference, which that
    // caller must release.
    if (liveFactory)
    {
        liveFactory->addRef();
        return liveFactory;
    }
    auto* factory = new (std::nothrow) CPluginFactory(vendorRecord());
    if (!factory)
    {
        return nullptr;
    }
    liveFactory = factory;
    // The records are function-local statics, so their addresses stay valid after this call
    // returns. The last argument is the context for createInstance, which the controller ignores.
    factory->registerClass(&processorRecord(), VornProcessor::createInstance, nullptr);
    factory->registerClass(&controllerRecord(), VornController::createInstance, nullptr);
    return factory;
}

VORN_EXPORT bool InitDll()
{
    return true;
}

VORN_EXPORT bool ExitDll()
{
    return true;
}

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    // Windows also calls this on detach and when threads start or end; the handle is stored on
    // process attach alone. Returning FALSE on attach would make the load fail.
    if (reason == DLL_PROCESS_ATTACH)
    {
        moduleInstance = instance;
    }
    return TRUE;
}
#else
// The counterpart of the attach branch in DllMain: the host passes in the handle of the loaded
// library, and it goes into the same moduleInstance.
VORN_EXPORT bool ModuleEntry(void* handle)
{
    moduleInstance = handle;
    return true;
}

VORN_EXPORT bool ModuleExit()
{
    return true;
}
#endif
