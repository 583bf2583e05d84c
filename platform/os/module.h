// The module's own instance handle, kept by the platform's attach hook.
#pragma once

namespace Steinberg
{

// Windows: the HMODULE from DllMain. Linux: the handle the host passes to ModuleEntry.
extern void* moduleInstance;

} // namespace Steinberg
