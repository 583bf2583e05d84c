// Platforms without a window shell yet: the editor can be built and drawn, but not shown.
#include "platformwindow.h"

namespace VSTGUI
{

bool isPlatformWindowType(Steinberg::FIDString)
{
    return false;
}

std::unique_ptr<IPlatformWindow> openPlatformWindow(CFrame*, void*, Steinberg::FIDString,
                                                    Steinberg::Linux::IRunLoop*)
{
    return nullptr;
}

} // namespace VSTGUI
