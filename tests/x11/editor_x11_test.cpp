// The editor as a Linux host shows it: attached as a child of the host's X11 window, run by the
// host's run loop, and used through real pointer and key events (XTest) on an X server of the
// test's own. What the host hears (the edits) and what the window shows (its pixels) are checked.
#include "host/componenthandler.h"
#include "host/editorwindow.h"
#include "host/runloop.h"
#include "hosttest.h"
#include "xserver.h"

#include "gui/ieditorsnapshot.h"
#include "vst/iplugview.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace hosttest;
using vst3host::ComponentHandler;
using vst3host::EditorWindow;
using vst3host::PlugFrame;
using vst3host::RunLoop;

constexpr int kWidth = 522;
constexpr int kHeight = 322;
// The host's window on the screen, with room around it to drag out of.
constexpr int kWindowX = 100;
constexpr int kWindowY = 100;

constexpr ParamID kIn1Id = 102;
constexpr ParamID kMuteIn1Id = 108;

// Views of the editor, in its pixels.
struct Box
{
    int x, y, width, height;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
};
constexpr Box kMuteIn1 = {40, 114, 46, 46};
constexpr Box kFaderIn1 = {48, 159, 31, 105};
constexpr Box kFieldIn1 = {48, 271, 31, 8};
constexpr Box kFieldOut2 = {282, 271, 31, 8};

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
constexpr Rgb kFocus = {255, 127, 0};

bool isGreen(const Rgb& c)
{
    return c.g > 120 && c.r < 90 && c.b < 90;
}

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Pixels that differ between two pictures inside the box.
int differences(const Picture& a, const Picture& b, const Box& box)
{
    int count = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
    {
        for (int x = box.x; x < box.x + box.width; ++x)
        {
            count += a.at(x, y) != b.at(x, y);
        }
    }
    return count;
}

int greenPixels(const Picture& picture, const Box& box)
{
    int count = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
    {
        for (int x = box.x; x < box.x + box.width; ++x)
        {
            count += isGreen(picture.at(x, y));
        }
    }
    return count;
}

// Frame `frame` of a bitmap strip from the resources, drawn at `box`: the opaque pixels that the
// window shows otherwise.
int differencesFromStrip(const Picture& window, const Box& box, const char* file, int frame)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::string path = std::string(VORN_RESOURCE_DIR) + "/" + file;
    unsigned char* strip = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!strip)
    {
        ADD_FAILURE() << "cannot read " << path;
        return -1;
    }
    int count = 0;
    for (int y = 0; y < box.height; ++y)
    {
        for (int x = 0; x < box.width; ++x)
        {
            const unsigned char* p =
                strip + (static_cast<size_t>(frame * box.height + y) * width + x) * 4;
            count += p[3] == 255 && window.at(box.x + x, box.y + y) != Rgb{p[0], p[1], p[2]};
        }
    }
    stbi_image_free(strip);
    return count;
}

class EditorWindowTest : public HostTest
{
protected:
    void SetUp() override
    {
        if (x11test::display().empty())
        {
            GTEST_SKIP() << "no X server: " << x11test::startError();
        }
        HostTest::SetUp();
        input = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, input) << "cannot connect to " << x11test::display();
        controller = createController();
        ASSERT_TRUE(controller);
        ASSERT_RESULT(kResultOk, controller->initialize(host->unknown()));
        ASSERT_RESULT(kResultOk, controller->setComponentHandler(handler.get()));
        view = IPtr<IPlugView>::adopt(controller->createView("editor"));
        ASSERT_TRUE(view);
        std::string error;
        window = EditorWindow::open(*runLoop, kWidth, kHeight, "editor test", error);
        ASSERT_TRUE(window) << error;
        // No window manager runs: the window stays where it is put.
        XMoveWindow(input, window->id(), kWindowX, kWindowY);
        XSync(input, False);
    }

    void TearDown() override
    {
        if (view && attached)
        {
            EXPECT_RESULT(kResultOk, view->removed());
        }
        if (view)
        {
            view->setFrame(nullptr);
        }
        view.reset();
        window.reset();
        if (controller)
        {
            controller->setComponentHandler(nullptr);
            controller->terminate();
        }
        controller.reset();
        if (input)
        {
            XCloseDisplay(input);
        }
        HostTest::TearDown();
    }

    // As most hosts do: the frame first, then the parent window, shown afterwards.
    void attach(PlugFrame* plugFrame)
    {
        ASSERT_RESULT(kResultTrue, view->setFrame(plugFrame));
        ASSERT_RESULT(kResultOk, view->attached(window->parentHandle(), "X11EmbedWindowID"));
        attached = true;
        window->show();
        settle();
    }
    void attach() { attach(frame.get()); }

    // Gives the run loop time to deliver what the server has sent.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(60))
    {
        XSync(input, False);
        runLoop->runFor(time);
    }

    bool runUntil(const std::function<bool()>& done)
    {
        XSync(input, False);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end)
        {
            runLoop->runOnce(10);
        }
        return done();
    }

    // The plug-in's windows inside the host's.
    std::vector<Window> children() const
    {
        Window root = 0;
        Window parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(input, window->id(), &root, &parent, &list, &count))
        {
            result.assign(list, list + count);
            XFree(list);
        }
        return result;
    }

    Window editorWindow() const
    {
        const std::vector<Window> windows = children();
        EXPECT_EQ(1u, windows.size());
        return windows.empty() ? 0 : windows.front();
    }

    // What the server shows in the editor's window.
    Picture shown() const
    {
        Picture picture;
        const Window editor = editorWindow();
        if (!editor)
        {
            return picture;
        }
        XImage* image = XGetImage(input, editor, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image)
        {
            ADD_FAILURE() << "XGetImage failed";
            return picture;
        }
        auto channel = [](unsigned long pixel, unsigned long mask)
        {
            int shift = 0;
            while (mask && !(mask & 1))
            {
                mask >>= 1;
                ++shift;
            }
            return static_cast<int>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        picture.width = kWidth;
        picture.height = kHeight;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                picture.pixels.push_back({channel(pixel, image->red_mask),
                                          channel(pixel, image->green_mask),
                                          channel(pixel, image->blue_mask)});
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // What the editor draws of itself off screen, through the module's snapshot interface.
    Picture drawn() const
    {
        Picture picture;
        auto snapshot = queryFace<IEditorSnapshot>(view.get());
        std::vector<uint8> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        if (!snapshot || snapshot->drawRGBA(rgba.data(), kWidth, kHeight, kWidth * 4) != kResultOk)
        {
            ADD_FAILURE() << "the view cannot draw itself";
            return picture;
        }
        picture.width = kWidth;
        picture.height = kHeight;
        for (size_t i = 0; i < rgba.size(); i += 4)
        {
            picture.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
        }
        return picture;
    }

    // Pointer and keys as a person gives them, in the editor's pixels.
    void moveTo(int x, int y)
    {
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        XTranslateCoordinates(input, editorWindow(), DefaultRootWindow(input), x, y, &rootX, &rootY,
                              &child);
        XTestFakeMotionEvent(input, DefaultScreen(input), rootX, rootY, CurrentTime);
        settle(std::chrono::milliseconds(20));
    }
    void button(unsigned int number, bool down)
    {
        XTestFakeButtonEvent(input, number, down, CurrentTime);
        settle(std::chrono::milliseconds(20));
    }
    void click(int x, int y)
    {
        moveTo(x, y);
        button(1, true);
        button(1, false);
    }
    void key(KeySym keysym, bool down)
    {
        XTestFakeKeyEvent(input, XKeysymToKeycode(input, keysym), down, CurrentTime);
        XSync(input, False);
    }
    void type(const std::vector<KeySym>& keys)
    {
        for (KeySym keysym : keys)
        {
            key(keysym, true);
            key(keysym, false);
        }
        settle();
    }
    // A click into the field, the old text deleted, then `keys`.
    void typeInto(const Box& field, const std::vector<KeySym>& keys)
    {
        click(field.centreX(), field.centreY());
        type(std::vector<KeySym>(8, XK_BackSpace));
        type(keys);
    }

    Window keyboardFocus() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(input, &focus, &revert);
        return focus;
    }

    std::vector<std::string> events() const
    {
        std::vector<std::string> lines;
        for (const auto& event : handler->events())
        {
            lines.push_back(vst3host::describe(event));
        }
        return lines;
    }

    Display* input = nullptr;
    IPtr<RunLoop> runLoop = RunLoop::make();
    IPtr<PlugFrame> frame = PlugFrame::make(runLoop);
    IPtr<ComponentHandler> handler = ComponentHandler::make();
    IPtr<IEditController> controller;
    IPtr<IPlugView> view;
    std::unique_ptr<EditorWindow> window;
    bool attached = false;
};

TEST_F(EditorWindowTest, OnlyTheX11ParentTypeIsSupported)
{
    const struct
    {
        const char* type;
        tresult supported;
    } cases[] = {{"X11EmbedWindowID", kResultTrue},
                 {"x11embedwindowid", kResultFalse},
                 {"X11EmbedWindowID ", kResultFalse},
                 {"HWND", kResultFalse},
                 {"NSView", kResultFalse},
                 {"", kResultFalse},
                 {nullptr, kResultFalse}};
    ASSERT_RESULT(kResultTrue, view->setFrame(frame.get()));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type ? c.type : "(null)");
        EXPECT_EQ(c.supported, view->isPlatformTypeSupported(c.type));
        if (c.supported != kResultTrue)
        {
            EXPECT_EQ(kResultFalse, view->attached(window->parentHandle(), c.type));
            EXPECT_TRUE(children().empty());
        }
    }
    // An id that is no window on the server: refused, and nothing left registered.
    EXPECT_EQ(kResultFalse,
              view->attached(reinterpret_cast<void*>(uintptr_t{0x1FFFFFF0}), "X11EmbedWindowID"));
    EXPECT_EQ(1u, runLoop->eventHandlerCount());
    EXPECT_EQ(0u, runLoop->timerCount());
    EXPECT_EQ(kResultFalse, view->removed());
}

TEST_F(EditorWindowTest, AttachedShowsTheEditorInAChildAndRemovedUndoesIt)
{
    attach();
    const Window editor = editorWindow();
    ASSERT_NE(0u, editor);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(input, editor, &attributes));
    EXPECT_EQ(kWidth, attributes.width);
    EXPECT_EQ(kHeight, attributes.height);
    EXPECT_EQ(IsViewable, attributes.map_state);
    // The host's window and the plug-in's connection: one descriptor each, and the plug-in's
    // timer.
    EXPECT_EQ(2u, runLoop->eventHandlerCount());
    EXPECT_EQ(1u, runLoop->timerCount());
    ASSERT_TRUE(runUntil([this] { return runLoop->timerCalls() >= 3; }));

    const Picture picture = shown();
    EXPECT_EQ(0, differences(picture, drawn(), {0, 0, kWidth, kHeight}));
    EXPECT_EQ(0, differencesFromStrip(picture, kMuteIn1, "mute_button.png", 0));
    EXPECT_GT(greenPixels(picture, kFieldIn1), 0);

    // A second attach while attached changes nothing.
    EXPECT_EQ(kResultFalse, view->attached(window->parentHandle(), "X11EmbedWindowID"));
    EXPECT_EQ(1u, children().size());

    EXPECT_RESULT(kResultOk, view->removed());
    attached = false;
    XSync(input, False);
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(1u, runLoop->eventHandlerCount());
    EXPECT_EQ(0u, runLoop->timerCount());
    EXPECT_EQ(kResultFalse, view->removed());

    // And it can be attached again, as when a host reopens the editor.
    attach();
    EXPECT_EQ(1u, children().size());
    EXPECT_EQ(0, differences(shown(), drawn(), {0, 0, kWidth, kHeight}));
}

// The orders hosts tear down in, and hosts that give no run loop: nothing registered is left
// behind, and no window.
TEST_F(EditorWindowTest, EveryTeardownOrderLetsGoOfEverything)
{
    enum Teardown
    {
        removedThenNullFrame,
        nullFrameThenRemoved,
        releasedWhileAttached
    };
    const uint32 frameReferences = references(frame->unknown());
    const uint32 runLoopReferences = references(runLoop->unknown());
    for (Teardown teardown : {removedThenNullFrame, nullFrameThenRemoved, releasedWhileAttached})
    {
        SCOPED_TRACE(teardown);
        if (!view)
        {
            view = IPtr<IPlugView>::adopt(controller->createView("editor"));
        }
        attach();
        ASSERT_EQ(1u, children().size());
        ASSERT_EQ(2u, runLoop->eventHandlerCount());
        switch (teardown)
        {
        case removedThenNullFrame:
            EXPECT_RESULT(kResultOk, view->removed());
            EXPECT_RESULT(kResultTrue, view->setFrame(nullptr));
            break;
        case nullFrameThenRemoved:
            EXPECT_RESULT(kResultTrue, view->setFrame(nullptr));
            EXPECT_RESULT(kResultOk, view->removed());
            break;
        case releasedWhileAttached:
            view.reset();
            break;
        }
        attached = false;
        XSync(input, False);
        EXPECT_TRUE(children().empty());
        EXPECT_EQ(1u, runLoop->eventHandlerCount());
        EXPECT_EQ(0u, runLoop->timerCount());
        // The host's frame and run loop are no longer held.
        EXPECT_EQ(frameReferences, references(frame->unknown()));
        EXPECT_EQ(runLoopReferences, references(runLoop->unknown()));
    }
}

TEST_F(EditorWindowTest, WithoutARunLoopTheEditorIsShownButStill)
{
    auto bare = PlugFrame::make(IPtr<RunLoop>());
    window->show();
    ASSERT_RESULT(kResultTrue, view->setFrame(bare.get()));
    ASSERT_RESULT(kResultOk, view->attached(window->parentHandle(), "X11EmbedWindowID"));
    attached = true;
    EXPECT_EQ(1u, runLoop->eventHandlerCount());
    EXPECT_EQ(0u, runLoop->timerCount());
    // The parent was already on screen, so the first drawing shows.
    XSync(input, False);
    EXPECT_EQ(0, differences(shown(), drawn(), {0, 0, kWidth, kHeight}));
    // Nobody reads the plug-in's connection: a click does nothing.
    click(kMuteIn1.centreX(), kMuteIn1.centreY());
    EXPECT_TRUE(handler->events().empty());
    EXPECT_EQ(0.0, controller->getParamNormalized(kMuteIn1Id));
}

TEST_F(EditorWindowTest, AClickTogglesTheMuteButtonAndTheWindowShowsIt)
{
    attach();
    EXPECT_EQ(0, differencesFromStrip(shown(), kMuteIn1, "mute_button.png", 0));
    click(kMuteIn1.centreX(), kMuteIn1.centreY());
    ASSERT_TRUE(runUntil([this] { return handler->events().size() >= 3; }));
    EXPECT_EQ((std::vector<std::string>{"beginEdit(108)", "performEdit(108, 1)", "endEdit(108)"}),
              events());
    EXPECT_EQ(1.0, controller->getParamNormalized(kMuteIn1Id));
    settle();
    EXPECT_EQ(0, differencesFromStrip(shown(), kMuteIn1, "mute_button.png", 1));

    handler->clear();
    click(kMuteIn1.centreX(), kMuteIn1.centreY());
    ASSERT_TRUE(runUntil([this] { return handler->events().size() >= 3; }));
    EXPECT_EQ(0.0, controller->getParamNormalized(kMuteIn1Id));
    settle();
    EXPECT_EQ(0, differencesFromStrip(shown(), kMuteIn1, "mute_button.png", 0));
}

TEST_F(EditorWindowTest, AFaderFollowsTheDragEvenOutsideTheWindow)
{
    attach();
    // The handle (35 high) travels 70 pixels; a click centres it on the pointer.
    const int x = kFaderIn1.centreX();
    const int top = kFaderIn1.y + 17;
    moveTo(x, top + 35);
    button(1, true);
    moveTo(x, top);
    // Past the window's bottom edge: the grabbed pointer still drives the fader, to its end.
    moveTo(x, kHeight + 60);
    button(1, false);
    ASSERT_TRUE(runUntil(
        [this]
        {
            return !handler->events().empty() &&
                   handler->events().back().kind == ComponentHandler::Event::endEdit;
        }));
    const auto& log = handler->events();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ("beginEdit(102)", vst3host::describe(log.front()));
    EXPECT_EQ("endEdit(102)", vst3host::describe(log.back()));
    for (size_t i = 1; i + 1 < log.size(); ++i)
    {
        EXPECT_EQ(ComponentHandler::Event::performEdit, log[i].kind) << i;
        EXPECT_EQ(kIn1Id, log[i].id) << i;
    }
    EXPECT_NEAR(0.5, log[1].value, 1.0 / 70);
    EXPECT_EQ(1.0, log[2].value);
    EXPECT_EQ(0.0, log[log.size() - 2].value);
    EXPECT_EQ(0.0, controller->getParamNormalized(kIn1Id));

    // Released outside, the pointer is free again: a move does not edit.
    handler->clear();
    moveTo(x, top + 35);
    settle();
    EXPECT_TRUE(handler->events().empty());
    EXPECT_EQ(0, differences(shown(), drawn(), kFaderIn1));
}

TEST_F(EditorWindowTest, WheelStepsAndCtrlClickRestoresTheDefault)
{
    attach();
    const int x = kFaderIn1.centreX();
    const int y = kFaderIn1.centreY();
    moveTo(x, y);
    const double start = controller->getParamNormalized(kIn1Id);
    const struct
    {
        unsigned int button;
        double change;
    } wheel[] = {{4, 0.1}, {4, 0.1}, {5, -0.1}};
    double expected = start;
    for (const auto& step : wheel)
    {
        handler->clear();
        button(step.button, true);
        button(step.button, false);
        expected += step.change;
        ASSERT_TRUE(runUntil([this] { return handler->events().size() >= 3; }));
        EXPECT_NEAR(expected, controller->getParamNormalized(kIn1Id), 1e-6);
    }

    // Ctrl held while clicking: back to the parameter's default, 0 dB.
    handler->clear();
    key(XK_Control_L, true);
    button(1, true);
    button(1, false);
    key(XK_Control_L, false);
    settle();
    EXPECT_FLOAT_EQ(2.f / 3.f, static_cast<float>(controller->getParamNormalized(kIn1Id)));
    settle();
    EXPECT_EQ(0, differences(shown(), drawn(), {kFaderIn1.x, kFaderIn1.y, kFaderIn1.width, 130}));
}

TEST_F(EditorWindowTest, TypedGainsComeFromTheKeyboard)
{
    attach();
    const Window editor = editorWindow();
    const Window before = keyboardFocus();
    typeInto(kFieldIn1, {XK_minus, XK_3});
    // The click gave the editor the keyboard, and the field its focus ring.
    EXPECT_EQ(editor, keyboardFocus());
    EXPECT_TRUE(handler->events().empty());
    EXPECT_EQ(kFocus, shown().at(kFieldIn1.x - 1, kFieldIn1.y + 3));

    type({XK_Return});
    const double minus3 = static_cast<double>((-3.f + 24.f) * 0.027777778f);
    EXPECT_EQ(minus3, controller->getParamNormalized(kIn1Id));
    const std::vector<std::string> edit = {
        "beginEdit(102)",
        vst3host::describe({ComponentHandler::Event::performEdit, kIn1Id, minus3, 0, kResultOk}),
        "endEdit(102)"};
    EXPECT_EQ(edit, events());
    // Done typing: the keyboard goes back where it was, the ring goes, "-3.00" is shown.
    EXPECT_EQ(before, keyboardFocus());
    settle();
    const Picture picture = shown();
    EXPECT_NE(kFocus, picture.at(kFieldIn1.x - 1, kFieldIn1.y + 3));
    EXPECT_GT(greenPixels(picture, kFieldIn1), 0);
    EXPECT_EQ(0, differences(picture, drawn(), {0, 0, kWidth, kHeight}));

    // Escape throws the typing away.
    handler->clear();
    typeInto(kFieldIn1, {XK_1, XK_2, XK_Escape});
    EXPECT_TRUE(handler->events().empty());
    EXPECT_EQ(minus3, controller->getParamNormalized(kIn1Id));
    EXPECT_EQ(0, differences(shown(), drawn(), kFieldIn1));
}

TEST_F(EditorWindowTest, TheCursorBlinksWhileTyping)
{
    attach();
    click(kFieldOut2.centreX(), kFieldOut2.centreY());
    const Picture first = shown();
    bool changed = false;
    bool back = false;
    // The cursor has a 500 ms half period: within two seconds it goes away and comes back.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!(changed && back) && std::chrono::steady_clock::now() < end)
    {
        settle(std::chrono::milliseconds(50));
        const int different = differences(shown(), first, kFieldOut2);
        changed = changed || different > 0;
        back = back || (changed && different == 0);
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(back);
}

TEST_F(EditorWindowTest, KeysTheHostForwardsAreShownAtOnce)
{
    attach();
    click(kFieldIn1.centreX(), kFieldIn1.centreY());
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(kResultTrue, view->onKeyDown(0, KEY_BACK, 0));
    }
    EXPECT_EQ(kResultTrue, view->onKeyDown(u'2', 0, 0));
    EXPECT_EQ(kResultTrue, view->onKeyDown(u'0', 0, 0));
    EXPECT_EQ(kResultTrue, view->onKeyDown(0, KEY_RETURN, 0));
    EXPECT_EQ(1.0, controller->getParamNormalized(kIn1Id));
    // Without the run loop turning: the call itself redrew the window.
    XSync(input, False);
    EXPECT_EQ(0, differences(shown(), drawn(), kFieldIn1));
    EXPECT_GT(greenPixels(shown(), kFieldIn1), 0);
    // The host taking the focus away while a text is typed commits it.
    click(kFieldIn1.centreX(), kFieldIn1.centreY());
    for (int i = 0; i < 8; ++i)
    {
        view->onKeyDown(0, KEY_BACK, 0);
    }
    view->onKeyDown(u'5', 0, 0);
    handler->clear();
    EXPECT_EQ(kResultTrue, view->onFocus(false));
    EXPECT_EQ(3u, handler->events().size());
    EXPECT_NEAR((5.0 + 24.0) / 36.0, controller->getParamNormalized(kIn1Id), 1e-6);
}

// A host that reports the connection whenever it is writable calls the handler all the time
// with nothing to read: each call must come back at once.
TEST_F(EditorWindowTest, ABusyHostIsAnsweredAtOnce)
{
    attach();
    runLoop->setReportWritable(true);
    const uint64_t before = runLoop->descriptorCalls();
    const auto start = std::chrono::steady_clock::now();
    runLoop->runFor(std::chrono::milliseconds(300));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_GT(runLoop->descriptorCalls() - before, 100u);
    // And input still comes through.
    click(kMuteIn1.centreX(), kMuteIn1.centreY());
    EXPECT_TRUE(runUntil([this] { return handler->events().size() >= 3; }));
}

} // namespace
