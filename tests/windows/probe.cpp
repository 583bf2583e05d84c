// A test-only module: the real entry code, DllMain included, plus two exports that show what the
// attach handler kept and what the module's resource lookup finds through it.
#include "os/module.h"
#include "os/resources.h"

#include <cstddef>

extern "C" __declspec(dllexport) void* probeModuleInstance()
{
    return Steinberg::moduleInstance;
}

extern "C" __declspec(dllexport) bool probeFindResource(const char* type, const char* name,
                                                        const void** data, size_t* size)
{
    Steinberg::ModuleResource resource;
    if (!Steinberg::findModuleResource(type, name, resource))
    {
        return false;
    }
    *data = resource.data;
    *size = resource.size;
    return true;
}
