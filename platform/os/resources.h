// Data embedded in the module: Windows resources, or a table compiled into the Linux module.
#pragma once

#include <cstddef>

namespace Steinberg
{

struct ModuleResource
{
    const void* data = nullptr;
    size_t size = 0;
};

// Finds resource `name` of `type` ("DATA", "PNG"); both compared without regard to case.
// UI thread. False when absent.
bool findModuleResource(const char* type, const char* name, ModuleResource& result);

// One row of the table that the build compiles into the Linux module.
struct EmbeddedResource
{
    const char* type;
    const char* name;
    const unsigned char* data;
    size_t size;
};

} // namespace Steinberg
