// The platform's window around a frame: a child of the host's window that shows the frame and
// feeds it the window's input. One implementation per OS; the editor only sees this.
#pragma once

#include "vst/iplugview.h"

#include <memory>

namespace VSTGUI
{

class CFrame;

class IPlatformWindow
{
public:
    // Closes the window and lets go of everything it registered with the host.
    virtual ~IPlatformWindow() = default;
    // A run loop that the host offered only after the window was opened (Linux).
    virtual void setRunLoop(Steinberg::Linux::IRunLoop* runLoop) = 0;
    // Handles the input already waiting and redraws what changed, without blocking. For input
    // that the host hands the view directly.
    virtual void update() = 0;
};

// True for the host window types this platform opens in.
bool isPlatformWindowType(Steinberg::FIDString type);

// A window in `parent`, at the frame's size and showing it, or null when none can be made there.
// The run loop (Linux) delivers input and timers; without one the frame is shown but stays still.
std::unique_ptr<IPlatformWindow> openPlatformWindow(CFrame* frame, void* parent,
                                                    Steinberg::FIDString type,
                                                    Steinberg::Linux::IRunLoop* runLoop);

} // namespace VSTGUI
