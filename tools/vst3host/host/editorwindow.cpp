/*
 * Puts an X11 window on screen for an editor and ties its events to the run loop. open creates the
 * window and registers its connection; when that has data, Events calls handleEvents, which notes
 * a close and asks the loop to quit. PlugFrame is the side the view talks to: it forwards handler
 * and timer registrations to its own loop, if it has one, and passes size requests through the
 * resize callback.
 */
#include "host/editorwindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace vst3host
{

// Requests are counted before the arguments are checked, so refused ones count too. Without a
// resize callback the size goes straight to onSize; a callback that returns false ends the call
// before onSize.
tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    ++resizeRequests;
    if (!view || !newSize)
    {
        return kInvalidArgument;
    }
    if (resize && !resize(newSize->getWidth(), newSize->getHeight()))
    {
        return kResultFalse;
    }
    return view->onSize(newSize);
}

tresult PLUGIN_API PlugFrame::registerEventHandler(Linux::IEventHandler* handler,
                                                   Linux::FileDescriptor fd)
{
    return loop ? loop->registerEventHandler(handler, fd) : kNotImplemented;
}

tresult PLUGIN_API PlugFrame::unregisterEventHandler(Linux::IEventHandler* handler)
{
    return loop ? loop->unregisterEventHandler(handler) : kNotImplemented;
}

tresult PLUGIN_API PlugFrame::registerTimer(Linux::ITimerHandler* handler,
                                            Linux::TimerInterval milliseconds)
{
    return loop ? loop->registerTimer(handler, milliseconds) : kNotImplemented;
}

tresult PLUGIN_API PlugFrame::unregisterTimer(Linux::ITimerHandler* handler)
{
    return loop ? loop->unregisterTimer(handler) : kNotImplemented;
}

// IRunLoop is among the interfaces the base class answers for, so a frame without a loop has to
// refuse it here. A null obj falls through to the base, which returns kInvalidArgument.
tresult PLUGIN_API PlugFrame::queryInterface(const TUID iid, void** obj)
{
    if (!loop && obj && iidEqual(iid, Linux::IRunLoop::iid))
    {
        *obj = nullptr;
        return kNoInterface;
    }
    return HostObject::queryInterface(iid, obj);
}

// The window's own connection, read from the run loop like the plug-in's.
class EditorWindow::Events final : public HostObject<Events, Linux::IEventHandler>
{
public:
    explicit Events(EditorWindow* owner) : owner(owner) {}
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override { owner->handleEvents(); }

private:
    // Not owned: the window holds this object and unregisters it in its destructor.
    EditorWindow* owner;
};

std::unique_ptr<EditorWindow> EditorWindow::open(RunLoop& runLoop, int width, int height,
                                                 const std::string& title, std::string& error)
{
    if (width <= 0 || height <= 0)
    {
        error = "the view reports no size";
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        error = std::string("cannot open the X display '") + XDisplayName(nullptr) +
                "' (is DISPLAY set?)";
        return nullptr;
    }
    // From here the editor owns the connection, and its destructor closes it.
    std::unique_ptr<EditorWindow> editor(new EditorWindow(runLoop, display));
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = BlackPixel(display, screen);
    // This mask brings the DestroyNotify that handleEvents looks for; the window manager's
    // ClientMessage needs no mask.
    attributes.event_mask = StructureNotifyMask;
    editor->window =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, editor->window, title.c_str());
    // A fixed size, as the view is.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, editor->window, hints);
    XFree(hints);
    // With this protocol set, a close request arrives as a message. Without it, a window manager
    // may simply cut the connection, and Xlib's default reaction to that is to exit the process.
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, editor->window, &deleteAtom, 1);
    editor->deleteAtom = deleteAtom;
    // Requests on separate connections have no common order, so the window must exist on the
    // server before a plug-in with its own connection is given the id.
    XSync(display, False);
    runLoop.registerEventHandler(editor->events.get(), ConnectionNumber(display));
    return editor;
}

EditorWindow::EditorWindow(RunLoop& runLoop, _XDisplay* display)
    : runLoop(runLoop), display(display), events(Events::make(this))
{
}

EditorWindow::~EditorWindow()
{
    // The loop must let go of the descriptor before XCloseDisplay closes it. window is zero if the
    // server already reported it destroyed; destroying it again would raise an X error.
    runLoop.unregisterEventHandler(events.get());
    if (window)
    {
        XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
}

void EditorWindow::show()
{
    XMapRaised(display, window);
    // Until the server shows it, so that what the editor draws shows and input can reach it.
    // A window manager may take its time; the wait is bounded all the same.
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        // The query waits for a reply, so it also pushes the map request out of Xlib's buffer.
        // With 200 attempts 10 ms apart, show gives up after about two seconds and returns without
        // reporting it.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable)
        {
            return;
        }
        usleep(10000);
    }
}

bool EditorWindow::resize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    // The hints change before the size, because a window manager still holding the old equal
    // minimum and maximum could refuse the new one.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Nothing here waits for a reply, so without the flush the requests could sit in Xlib's
    // buffer.
    XFlush(display);
    return true;
}

void EditorWindow::handleEvents()
{
    // One wake-up can cover several events, and those Xlib has already read no longer make the
    // descriptor readable, so the queue is drained completely. XPending keeps XNextEvent from
    // blocking.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        // The first data item of the message names the protocol. The window itself stays until the
        // destructor runs.
        if (event.type == ClientMessage && event.xclient.window == window &&
            static_cast<unsigned long>(event.xclient.data.l[0]) == deleteAtom)
        {
            closedByUser = true;
            runLoop.quit();
        }
        else if (event.type == DestroyNotify && event.xdestroywindow.window == window)
        {
            // Destroyed by someone else (xdotool windowclose, say): the editor's went with it.
            window = 0;
            closedByUser = true;
            runLoop.quit();
        }
    }
}

} // namespace vst3host
