// Windows: the module's resources, found through the instance handle that DllMain keeps.
#include "os/module.h"
#include "os/resources.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace Steinberg
{

bool findModuleResource(const char* type, const char* name, ModuleResource& result)
{
    if (!type || !name)
    {
        return false;
    }
    // Windows compares string names without regard to case. A null handle (a test program that
    // carries the resources itself) searches the program.
    auto* module = static_cast<HMODULE>(moduleInstance);
    HRSRC info = FindResourceExA(module, type, name, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (!info)
    {
        return false;
    }
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
    {
        return false;
    }
    result.data = data;
    result.size = SizeofResource(module, info);
    return true;
}

} // namespace Steinberg
#endif
