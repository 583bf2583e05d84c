// Where the host shows an editor on Linux: a top-level X11 window, and the IPlugFrame around the
// view, which offers the run loop and resizes the window when the view asks.
#pragma once

#include "host/hostobject.h"
#include "host/runloop.h"
#include "vst/iplugview.h"

#include <functional>
#include <memory>
#include <string>

struct _XDisplay;

namespace vst3host
{

class PlugFrame final : public HostObject<PlugFrame, IPlugFrame, Linux::IRunLoop>
{
public:
    // A null run loop: the frame answers no IRunLoop, as with a host that offers none.
    explicit PlugFrame(IPtr<RunLoop> runLoop) : loop(std::move(runLoop)) {}

    // Calls `resize` and then the view's onSize, as hosts do from inside this call.
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override;

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler,
                                            Linux::FileDescriptor fd) override;
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override;
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler,
                                     Linux::TimerInterval milliseconds) override;
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    RunLoop* runLoop() const { return loop.get(); }

    // Answers whether the window took the size.
    std::function<bool(int32 width, int32 height)> resize;
    int resizeRequests = 0;

private:
    IPtr<RunLoop> loop;
};

class EditorWindow
{
public:
    // A window of that size, not yet shown, whose events the run loop delivers. Null, with the
    // reason in `error`, when no X server answers.
    static std::unique_ptr<EditorWindow> open(RunLoop& runLoop, int width, int height,
                                              const std::string& title, std::string& error);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Maps the window and waits until the server shows it.
    void show();
    bool resize(int width, int height);

    unsigned long id() const { return window; }
    // The window as attached takes it: the XID carried in the pointer.
    void* parentHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
    // The person closed the window; the run loop was asked to quit.
    bool closed() const { return closedByUser; }

private:
    class Events;

    EditorWindow(RunLoop& runLoop, _XDisplay* display);
    void handleEvents();

    RunLoop& runLoop;
    _XDisplay* display;
    unsigned long window = 0;
    unsigned long deleteAtom = 0;
    IPtr<Events> events;
    bool closedByUser = false;
};

} // namespace vst3host
