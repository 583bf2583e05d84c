// The Linux window around a frame: a child of the host's X11 window on a connection of its own.
// It turns X events into the frame's mouse, wheel, key and focus calls and the frame's invalid
// rects into redraws. Everything runs on the host's UI thread from the host's run loop: the
// connection's descriptor and one timer (redraw, cursor blink, and a fallback that drains X
// events for hosts that are slow to report the descriptor). No thread of its own.
#pragma once

#include "crect.h"
#include "platformwindow.h"

#include "base/funknownimpl.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <chrono>
#include <memory>

namespace VSTGUI
{

class CairoDrawContext;

class X11Frame final : public IPlatformWindow
{
public:
    // Redraws and the cursor's blink run at this period.
    static constexpr Steinberg::Linux::TimerInterval kTimerMs = 16;

    // Null when no X server answers, or `parent` is no window there.
    static std::unique_ptr<X11Frame> open(CFrame* frame, Window parent,
                                          Steinberg::Linux::IRunLoop* runLoop);
    // Unregisters from the run loop with the same pointers, destroys the window, closes the
    // connection.
    ~X11Frame() override;
    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    void setRunLoop(Steinberg::Linux::IRunLoop* runLoop) override;
    void update() override { pump(); }

    Window getWindow() const { return window; }

private:
    class Handler;

    X11Frame(CFrame* frame, Display* display, Window parent);
    bool create();
    void registerWithRunLoop();
    void unregisterFromRunLoop();

    // Handles every event already received or readable, never waiting, then redraws.
    void pump();
    void tick();
    void handle(XEvent& event);
    void buttonPressed(const XButtonEvent& event);
    void buttonReleased(const XButtonEvent& event);
    void pointerMoved(XMotionEvent event);
    void keyChanged(XKeyEvent& event, bool pressed);
    void focusChanged(const XFocusChangeEvent& event, bool gained);
    // The X keyboard follows the frame's focus view: keys come to the window while a view
    // wants them, and go back to where they came from afterwards.
    void followFocusView(Time time);
    // Draws what the frame invalidated into the offscreen image and copies the damage out.
    void present();

    CFrame* frame;
    Display* display;
    Window parent;
    Window window = 0;
    bool windowGone = false;
    CRect bounds;
    cairo_surface_t* image = nullptr;
    // The window's pixels, sharing the image's rows where the visual has their layout.
    XImage* windowImage = nullptr;
    bool sameLayout = false;
    GC gc = nullptr;
    std::unique_ptr<CairoDrawContext> context;
    CRect damage;

    Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
    Steinberg::IPtr<Handler> handler;
    bool fdRegistered = false;
    bool timerRegistered = false;
    std::chrono::steady_clock::time_point lastTick;

    bool pointerGrabbed = false;
    Time lastClickTime = 0;
    int lastClickX = -100;
    int lastClickY = -100;
    bool haveKeyboard = false;
    Window previousFocus = 0;
    int previousRevert = RevertToParent;
};

} // namespace VSTGUI
