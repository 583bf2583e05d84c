// The kit's own headers come before Xlib's, whose macros (None, Bool, Status) would clash.
#include "cairodrawcontext.h"
#include "cframe.h"

#include "x11frame.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace VSTGUI
{

using namespace Steinberg;
using Steinberg::Linux::FileDescriptor;
using Steinberg::Linux::IEventHandler;
using Steinberg::Linux::IRunLoop;
using Steinberg::Linux::ITimerHandler;

namespace
{

// Xlib keeps per-process tables once loaded; like cairo it stays for the life of the process
// once the module has used it, so a host that unloads the module does not lose them.
void keepXlibLoaded()
{
    // Only marks the already loaded library; the handle is deliberately never closed.
    dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Xlib has one error handler per process, and its default ends the process. Around the requests
// that a host's window can make fail (a parent that is gone, a window no longer viewable) the
// errors of our connection are noted instead; those of other connections go where they went.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : display(display)
    {
        XSync(display, False);
        previous = XSetErrorHandler(&ErrorTrap::noteError);
        outer = current;
        current = this;
    }
    ~ErrorTrap()
    {
        XSync(display, False);
        current = outer;
        XSetErrorHandler(previous);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the answers to everything sent so far; true when none was an error.
    bool sync()
    {
        XSync(display, False);
        return errorCode == 0;
    }

private:
    static int noteError(Display* display, XErrorEvent* event)
    {
        for (ErrorTrap* trap = current; trap; trap = trap->outer)
        {
            if (trap->display == display)
            {
                trap->errorCode = event->error_code;
                return 0;
            }
        }
        return current && current->previous ? current->previous(display, event) : 0;
    }

    static inline ErrorTrap* current = nullptr;
    Display* display;
    XErrorHandler previous = nullptr;
    ErrorTrap* outer = nullptr;
    int errorCode = 0;
};

int32_t buttonModifiers(unsigned int state)
{
    int32_t buttons = 0;
    if (state & ShiftMask)
    {
        buttons |= kShift;
    }
    if (state & ControlMask)
    {
        buttons |= kControl;
    }
    if (state & Mod1Mask)
    {
        buttons |= kAlt;
    }
    if (state & Mod4Mask)
    {
        buttons |= kApple;
    }
    return buttons;
}

int32_t heldButtons(unsigned int state)
{
    int32_t buttons = buttonModifiers(state);
    if (state & Button1Mask)
    {
        buttons |= kLButton;
    }
    if (state & Button2Mask)
    {
        buttons |= kMButton;
    }
    if (state & Button3Mask)
    {
        buttons |= kRButton;
    }
    return buttons;
}

int16_t keyModifiers(unsigned int state)
{
    int16_t modifiers = 0;
    if (state & ShiftMask)
    {
        modifiers |= MODIFIER_SHIFT;
    }
    if (state & Mod1Mask)
    {
        modifiers |= MODIFIER_ALTERNATE;
    }
    if (state & Mod4Mask)
    {
        modifiers |= MODIFIER_COMMAND;
    }
    if (state & ControlMask)
    {
        modifiers |= MODIFIER_CONTROL;
    }
    return modifiers;
}

int16_t virtualKey(KeySym keysym)
{
    static const struct
    {
        KeySym keysym;
        int16_t virt;
    } keys[] = {
        {XK_BackSpace, VKEY_BACK},
        {XK_Tab, VKEY_TAB},
        {XK_ISO_Left_Tab, VKEY_TAB},
        {XK_Clear, VKEY_CLEAR},
        {XK_Return, VKEY_RETURN},
        {XK_Pause, VKEY_PAUSE},
        {XK_Escape, VKEY_ESCAPE},
        {XK_space, VKEY_SPACE},
        {XK_End, VKEY_END},
        {XK_KP_End, VKEY_END},
        {XK_Home, VKEY_HOME},
        {XK_KP_Home, VKEY_HOME},
        {XK_Left, VKEY_LEFT},
        {XK_KP_Left, VKEY_LEFT},
        {XK_Up, VKEY_UP},
        {XK_KP_Up, VKEY_UP},
        {XK_Right, VKEY_RIGHT},
        {XK_KP_Right, VKEY_RIGHT},
        {XK_Down, VKEY_DOWN},
        {XK_KP_Down, VKEY_DOWN},
        {XK_Page_Up, VKEY_PAGEUP},
        {XK_KP_Page_Up, VKEY_PAGEUP},
        {XK_Page_Down, VKEY_PAGEDOWN},
        {XK_KP_Page_Down, VKEY_PAGEDOWN},
        {XK_Select, VKEY_SELECT},
        {XK_Print, VKEY_PRINT},
        {XK_KP_Enter, VKEY_ENTER},
        {XK_Insert, VKEY_INSERT},
        {XK_KP_Insert, VKEY_INSERT},
        {XK_Delete, VKEY_DELETE},
        {XK_KP_Delete, VKEY_DELETE},
    };
    for (const auto& key : keys)
    {
        if (key.keysym == keysym)
        {
            return key.virt;
        }
    }
    return 0;
}

// The key as the views take it: a virtual key, or the character that the keyboard layout gives.
VstKeyCode translateKey(XKeyEvent& event)
{
    char text[8] = {};
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event, text, sizeof(text), &keysym, nullptr);
    VstKeyCode key;
    key.modifier = keyModifiers(event.state);
    key.virt = virtualKey(keysym);
    if (key.virt == VKEY_SPACE)
    {
        key.character = U' ';
    }
    else if (key.virt == 0)
    {
        // Latin-1 keysyms are their code points and Unicode ones carry theirs; the text covers
        // the keypad's digits and signs.
        if (keysym >= 0x20 && keysym <= 0xFF)
        {
            key.character = static_cast<char32_t>(keysym);
        }
        else if ((keysym & 0xFF000000) == 0x01000000)
        {
            key.character = static_cast<char32_t>(keysym & 0x00FFFFFF);
        }
        else if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F)
        {
            key.character = static_cast<unsigned char>(text[0]);
        }
    }
    return key;
}

// A press this close in time and place to the last one is a double click.
constexpr Time kDoubleClickMs = 400;
constexpr int kDoubleClickPixels = 4;

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;

} // namespace

// What the host's run loop calls. The window clears `owner` before it lets go, so a host that
// still holds a reference afterwards calls into nothing.
class X11Frame::Handler final : public IEventHandler, public ITimerHandler
{
public:
    explicit Handler(X11Frame* owner) : owner(owner) {}

    void PLUGIN_API onFDIsSet(FileDescriptor) override
    {
        if (owner)
        {
            owner->pump();
        }
    }
    void PLUGIN_API onTimer() override
    {
        if (owner)
        {
            owner->tick();
        }
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (!obj)
        {
            return kInvalidArgument;
        }
        if (iidEqual(iid, FUnknown::iid) || iidEqual(iid, IEventHandler::iid))
        {
            addRef();
            *obj = static_cast<IEventHandler*>(this);
            return kResultOk;
        }
        if (answerFace<ITimerHandler>(iid, obj, this))
        {
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override
    {
        const uint32 count = --references;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

    X11Frame* owner;

private:
    ~Handler() = default;
    std::atomic<uint32> references{1};
};

std::unique_ptr<X11Frame> X11Frame::open(CFrame* frame, Window parent, IRunLoop* runLoop)
{
    // XIDs have their top three bits clear; anything else in the pointer is no window.
    if (!frame || parent == 0 || parent > 0x1FFFFFFFul)
    {
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        return nullptr;
    }
    keepXlibLoaded();
    std::unique_ptr<X11Frame> shell(new X11Frame(frame, display, parent));
    if (!shell->create())
    {
        return nullptr;
    }
    shell->setRunLoop(runLoop);
    return shell;
}

X11Frame::X11Frame(CFrame* frame, Display* display, Window parent)
    : frame(frame), display(display), parent(parent),
      bounds(CPoint(), frame->getViewSize().getSize()),
      handler(IPtr<Handler>::adopt(new Handler(this)))
{
}

bool X11Frame::create()
{
    const auto width = static_cast<unsigned int>(bounds.getWidth());
    const auto height = static_cast<unsigned int>(bounds.getHeight());
    if (width == 0 || height == 0)
    {
        return false;
    }
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    {
        ErrorTrap trap(display);
        XWindowAttributes parentAttributes;
        if (!XGetWindowAttributes(display, parent, &parentAttributes) || !trap.sync())
        {
            return false;
        }
        // Our own visual, depth and colormap: the parent's may be any (a 32-bit one, say).
        XSetWindowAttributes attributes = {};
        attributes.colormap = DefaultColormap(display, screen);
        attributes.background_pixel = BlackPixel(display, screen);
        attributes.border_pixel = 0;
        attributes.event_mask = kEventMask;
        window = XCreateWindow(display, parent, 0, 0, width, height, 0,
                               DefaultDepth(display, screen), InputOutput, visual,
                               CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
        XMapWindow(display, window);
        if (!trap.sync())
        {
            window = 0;
            return false;
        }
    }

    image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                       static_cast<int>(height));
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
    {
        return false;
    }
    // The image's rows go to the window as they are where the visual has cairo's layout (as
    // every 24-bit TrueColor one does); other visuals get each damaged pixel converted.
    const int depth = DefaultDepth(display, screen);
    sameLayout = visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                 visual->blue_mask == 0xFF && (depth == 24 || depth == 32);
    windowImage = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                               width, height, 32, 0);
    if (!windowImage)
    {
        return false;
    }
    if (sameLayout)
    {
        windowImage->data = reinterpret_cast<char*>(cairo_image_surface_get_data(image));
        windowImage->bytes_per_line = cairo_image_surface_get_stride(image);
        // The pixels are in this machine's byte order; Xlib swaps them for the server if need be.
        const uint32_t one = 1;
        windowImage->byte_order =
            *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
        windowImage->bits_per_pixel = 32;
        XInitImage(windowImage);
    }
    else
    {
        windowImage->data = static_cast<char*>(
            std::calloc(static_cast<size_t>(windowImage->bytes_per_line) * height, 1));
        if (!windowImage->data)
        {
            return false;
        }
    }
    gc = XCreateGC(display, window, 0, nullptr);
    context = std::make_unique<CairoDrawContext>(image, bounds);
    // The whole frame once; from then on only what it invalidates.
    frame->invalidRect(bounds);
    present();
    lastTick = std::chrono::steady_clock::now();
    return true;
}

X11Frame::~X11Frame()
{
    unregisterFromRunLoop();
    handler->owner = nullptr;
    context.reset();
    if (windowImage)
    {
        if (sameLayout)
        {
            windowImage->data = nullptr; // the image surface's
        }
        XDestroyImage(windowImage);
    }
    if (gc)
    {
        XFreeGC(display, gc);
    }
    if (image)
    {
        cairo_surface_destroy(image);
    }
    if (window && !windowGone)
    {
        ErrorTrap trap(display);
        if (pointerGrabbed)
        {
            XUngrabPointer(display, CurrentTime);
        }
        if (haveKeyboard)
        {
            XSetInputFocus(display, previousFocus, previousRevert, CurrentTime);
        }
        // The host may already have destroyed its window, and ours with it.
        XDestroyWindow(display, window);
    }
    XCloseDisplay(display);
}

void X11Frame::setRunLoop(IRunLoop* newRunLoop)
{
    if (runLoop || !newRunLoop)
    {
        return;
    }
    runLoop = newRunLoop;
    registerWithRunLoop();
}

void X11Frame::registerWithRunLoop()
{
    fdRegistered =
        runLoop->registerEventHandler(handler.get(), ConnectionNumber(display)) == kResultOk;
    timerRegistered = runLoop->registerTimer(handler.get(), kTimerMs) == kResultOk;
    // Events may have come in before the host watched the descriptor.
    pump();
}

void X11Frame::unregisterFromRunLoop()
{
    if (!runLoop)
    {
        return;
    }
    if (fdRegistered)
    {
        runLoop->unregisterEventHandler(handler.get());
    }
    if (timerRegistered)
    {
        runLoop->unregisterTimer(handler.get());
    }
    fdRegistered = timerRegistered = false;
    runLoop.reset();
}

void X11Frame::pump()
{
    // XPending reads what the connection holds without waiting; a host calls this often with
    // nothing to read, and then it only flushes.
    while (!windowGone && XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
    present();
}

void X11Frame::tick()
{
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick).count();
    if (elapsed > 0)
    {
        lastTick = now;
        frame->platformOnTimer(static_cast<uint32_t>(elapsed));
    }
    pump();
}

void X11Frame::handle(XEvent& event)
{
    if (event.xany.window != window)
    {
        return;
    }
    switch (event.type)
    {
    case Expose:
        damage.unite(CRect(event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                           event.xexpose.y + event.xexpose.height));
        break;
    case ButtonPress:
        buttonPressed(event.xbutton);
        break;
    case ButtonRelease:
        buttonReleased(event.xbutton);
        break;
    case MotionNotify:
        pointerMoved(event.xmotion);
        break;
    case KeyPress:
    case KeyRelease:
        keyChanged(event.xkey, event.type == KeyPress);
        break;
    case FocusIn:
    case FocusOut:
        focusChanged(event.xfocus, event.type == FocusIn);
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window)
        {
            windowGone = true;
        }
        break;
    default:
        break;
    }
}

void X11Frame::buttonPressed(const XButtonEvent& event)
{
    const CPoint where(event.x, event.y);
    if (event.button == Button4 || event.button == Button5)
    {
        frame->platformOnMouseWheel(where, event.button == Button4 ? 1.f : -1.f,
                                    buttonModifiers(event.state));
        return;
    }
    int32_t buttons = buttonModifiers(event.state);
    switch (event.button)
    {
    case Button1:
        buttons |= kLButton;
        break;
    case Button2:
        buttons |= kMButton;
        break;
    case Button3:
        buttons |= kRButton;
        break;
    default:
        return; // sideways wheel and extra buttons: nothing takes them
    }
    if (event.button == Button1)
    {
        if (event.time - lastClickTime <= kDoubleClickMs &&
            std::abs(event.x - lastClickX) <= kDoubleClickPixels &&
            std::abs(event.y - lastClickY) <= kDoubleClickPixels)
        {
            buttons |= kDoubleClick;
            lastClickTime = 0;
        }
        else
        {
            lastClickTime = event.time;
        }
        lastClickX = event.x;
        lastClickY = event.y;
    }
    if (frame->platformOnMouseDown(where, buttons) == kMouseEventHandled)
    {
        // The drag goes on outside the window until the button comes up.
        pointerGrabbed =
            XGrabPointer(display, window, False,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, 0, 0, event.time) == GrabSuccess;
    }
    followFocusView(event.time);
}

void X11Frame::buttonReleased(const XButtonEvent& event)
{
    int32_t buttons = buttonModifiers(event.state);
    switch (event.button)
    {
    case Button1:
        buttons |= kLButton;
        break;
    case Button2:
        buttons |= kMButton;
        break;
    case Button3:
        buttons |= kRButton;
        break;
    default:
        return;
    }
    frame->platformOnMouseUp(CPoint(event.x, event.y), buttons);
    if (pointerGrabbed)
    {
        XUngrabPointer(display, event.time);
        pointerGrabbed = false;
    }
    followFocusView(event.time);
}

void X11Frame::pointerMoved(XMotionEvent event)
{
    // Only the latest of the moves already queued: the views would redo the same work.
    XEvent next;
    while (XEventsQueued(display, QueuedAlready) > 0)
    {
        XPeekEvent(display, &next);
        if (next.type != MotionNotify || next.xmotion.window != window)
        {
            break;
        }
        XNextEvent(display, &next);
        event = next.xmotion;
    }
    frame->platformOnMouseMoved(CPoint(event.x, event.y), heldButtons(event.state));
}

void X11Frame::keyChanged(XKeyEvent& event, bool pressed)
{
    VstKeyCode key = translateKey(event);
    if (key.virt == 0 && key.character == 0)
    {
        return; // a modifier alone
    }
    if (pressed)
    {
        frame->platformOnKeyDown(key);
    }
    else
    {
        frame->platformOnKeyUp(key);
    }
    followFocusView(event.time);
}

void X11Frame::focusChanged(const XFocusChangeEvent& event, bool gained)
{
    // Grabs move the focus only for their while; the pointer's focus is not the keyboard's.
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyPointer ||
        event.detail == NotifyInferior)
    {
        return;
    }
    if (!gained)
    {
        haveKeyboard = false;
    }
    frame->platformOnActivate(gained);
}

void X11Frame::followFocusView(Time time)
{
    const bool wanted = frame->getFocusView() != nullptr;
    if (wanted == haveKeyboard)
    {
        return;
    }
    ErrorTrap trap(display);
    if (wanted)
    {
        XGetInputFocus(display, &previousFocus, &previousRevert);
        XSetInputFocus(display, window, RevertToParent, time);
        haveKeyboard = trap.sync();
    }
    else
    {
        // Back to the window that had the keys, so the host's shortcuts work again.
        XSetInputFocus(display, previousFocus, previousRevert, time);
        haveKeyboard = false;
    }
}

void X11Frame::present()
{
    CRect dirty = frame->getDirtyRect();
    if (!dirty.isEmpty())
    {
        frame->clearDirtyRect();
        dirty = CRect(std::floor(dirty.left), std::floor(dirty.top), std::ceil(dirty.right),
                      std::ceil(dirty.bottom));
        dirty.bound(bounds);
        cairo_t* cr = cairo_create(image);
        cairo_rectangle(cr, dirty.left, dirty.top, dirty.getWidth(), dirty.getHeight());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        frame->platformDrawRect(context.get(), dirty);
        cairo_surface_flush(image);
        damage.unite(dirty);
    }
    if (damage.isEmpty() || windowGone)
    {
        XFlush(display);
        return;
    }
    const auto left = static_cast<int>(damage.left);
    const auto top = static_cast<int>(damage.top);
    const auto width = static_cast<unsigned>(damage.getWidth());
    const auto height = static_cast<unsigned>(damage.getHeight());
    damage = CRect();
    if (!sameLayout)
    {
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        auto scale = [](uint32_t value, unsigned long mask)
        {
            if (!mask)
            {
                return 0ul;
            }
            int shift = 0;
            while (!((mask >> shift) & 1))
            {
                ++shift;
            }
            const unsigned long maximum = mask >> shift;
            return ((value * maximum + 127) / 255) << shift;
        };
        for (int y = top; y < top + static_cast<int>(height); ++y)
        {
            const auto* row =
                reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = left; x < left + static_cast<int>(width); ++x)
            {
                const uint32_t p = row[x];
                XPutPixel(windowImage, x, y,
                          scale((p >> 16) & 0xFF, windowImage->red_mask) |
                              scale((p >> 8) & 0xFF, windowImage->green_mask) |
                              scale(p & 0xFF, windowImage->blue_mask));
            }
        }
    }
    ErrorTrap trap(display);
    XPutImage(display, window, gc, windowImage, left, top, left, top, width, height);
    // A window that went with its parent shows nothing more.
    windowGone = !trap.sync();
}

bool isPlatformWindowType(FIDString type)
{
    return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
}

std::unique_ptr<IPlatformWindow> openPlatformWindow(CFrame* frame, void* parent, FIDString type,
                                                    IRunLoop* runLoop)
{
    if (!isPlatformWindowType(type))
    {
        return nullptr;
    }
    return X11Frame::open(frame, static_cast<Window>(reinterpret_cast<uintptr_t>(parent)), runLoop);
}

} // namespace VSTGUI
