// vst3host edit BUNDLE [--seconds N] [--no-run-loop]: the module's editor in a window of its own
// on the X display, for a person to use. Every edit the editor reports is printed. Closing the
// window (or N seconds) ends it.
#include "commands/commands.h"
#include "commands/common.h"
#include "commands/session.h"
#include "host/componenthandler.h"
#include "host/editorwindow.h"
#include "host/hostapplication.h"
#include "host/memorystream.h"
#include "host/results.h"
#include "host/runloop.h"
#include "vst/iplugview.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vst3host
{
namespace cli
{

namespace
{

using namespace Steinberg::Vst;

constexpr const char* kUsageText = "usage: vst3host edit BUNDLE [--seconds N] [--no-run-loop]\n";

struct Options
{
    std::string bundle;
    int seconds = 0; // 0: until the window is closed
    bool runLoop = true;
};

// Fills `options` from the arguments in any order and demands exactly one that is not an option,
// the bundle. On false a message has already been printed, so the caller only returns the status.
bool parseOptions(const std::vector<std::string>& arguments, Options& options)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // When --seconds is the last argument it has no value, so this test fails and the word
        // falls through to the "unknown or incomplete" message.
        if (argument == "--seconds" && i + 1 < arguments.size())
        {
            char* end = nullptr;
            const long seconds = std::strtol(arguments[++i].c_str(), &end, 10);
            // An empty value leaves `end` on the terminator but reads as 0, which the lower bound
            // rejects. A number too large for long comes back as its limit and fails the upper
            // bound, which also keeps the cast to int lossless.
            if (*end || seconds <= 0 || seconds > 86400)
            {
                std::fprintf(stderr, "vst3host edit: --seconds takes a whole number of seconds\n");
                return false;
            }
            options.seconds = static_cast<int>(seconds);
        }
        else if (argument == "--no-run-loop")
        {
            options.runLoop = false;
        }
        else if (argument.rfind("--", 0) == 0)
        {
            std::fprintf(stderr, "vst3host edit: unknown or incomplete option '%s'\n",
                         argument.c_str());
            return false;
        }
        else
        {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 1)
    {
        std::fputs(kUsageText, stderr);
        return false;
    }
    options.bundle = positional[0];
    return true;
}

// Prints a mismatch at once, unlike Checks, because the steps of opening an editor depend on each
// other and the caller mostly stops at the first failure.
bool expect(const std::string& call, tresult got, tresult expected)
{
    const std::string message = checkResult(call, got, expected);
    if (!message.empty())
    {
        std::fprintf(stderr, "vst3host edit: %s\n", message.c_str());
    }
    return message.empty();
}

int showEditor(IEditController& controller, const Options& options)
{
    // The view arrives with a reference that belongs to the caller, so it is adopted rather than
    // counted again.
    IPtr<IPlugView> view = IPtr<IPlugView>::adopt(controller.createView("editor"));
    if (!view)
    {
        std::fprintf(stderr, "vst3host edit: createView(\"editor\") answered null\n");
        return kFailure;
    }
    if (!expect("IPlugView::isPlatformTypeSupported(X11EmbedWindowID)",
                view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue))
    {
        return kFailure;
    }
    ViewRect size = {};
    if (!expect("IPlugView::getSize", view->getSize(&size), kResultTrue))
    {
        return kFailure;
    }
    auto runLoop = RunLoop::make();
    std::string error;
    auto window = EditorWindow::open(*runLoop, size.getWidth(), size.getHeight(), "VORN", error);
    if (!window)
    {
        std::fprintf(stderr, "vst3host edit: %s\n", error.c_str());
        return kFailure;
    }
    // With --no-run-loop the frame gets a null run loop, so the plug-in has none to register with.
    // The window still uses the real one, which is what keeps it running below.
    auto frame = PlugFrame::make(options.runLoop ? runLoop : IPtr<RunLoop>());
    // The callback refers to the local `window`, so both ways out after setFrame detach the frame
    // from the view before the window is destroyed.
    frame->resize = [&window](int32 width, int32 height) { return window->resize(width, height); };

    // The order most hosts use: the frame, then the parent window, which is shown afterwards.
    // Without a run loop nobody tells the editor that its window is on screen: it draws once,
    // when attached, so the window is shown first.
    if (!options.runLoop)
    {
        window->show();
    }
    view->setFrame(frame.get());
    if (!expect("IPlugView::attached",
                view->attached(window->parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk))
    {
        view->setFrame(nullptr);
        return kFailure;
    }
    if (options.runLoop)
    {
        window->show();
    }
    std::printf("editor %d x %d in window 0x%lx%s\n", size.getWidth(), size.getHeight(),
                window->id(),
                options.runLoop ? "" : " (no run loop: drawn once, it takes no input)");
    // The loop below may block for a long time, so the line is pushed out first for anyone reading
    // through a pipe.
    std::fflush(stdout);
    if (options.seconds > 0)
    {
        runLoop->runFor(std::chrono::seconds(options.seconds));
    }
    else
    {
        runLoop->run();
    }

    // Closing mirrors opening: the view leaves the parent window while its frame is still set,
    // then loses the frame, then is released.
    const bool removed = expect("IPlugView::removed", view->removed(), kResultOk);
    view->setFrame(nullptr);
    view.reset();
    // Counted only after the view's reference is gone, so the plug-in has had its chance to
    // unregister. The one handler allowed is the host's own; three handlers would be reported as
    // two left by the plug-in.
    const bool unregistered = runLoop->eventHandlerCount() == 1 && runLoop->timerCount() == 0;
    if (!unregistered)
    {
        std::fprintf(stderr,
                     "vst3host edit: after removed the plug-in still has %zu descriptor(s) "
                     "and %zu timer(s) registered\n",
                     runLoop->eventHandlerCount() - 1, runLoop->timerCount());
    }
    return removed && unregistered ? kSuccess : kFailure;
}

} // namespace

int edit(const std::vector<std::string>& arguments)
{
    Options options;
    if (!parseOptions(arguments, options))
    {
        return kUsage;
    }
    auto module = openModule(options.bundle);
    if (!module)
    {
        return kFailure;
    }
    // Stays a failure unless showEditor runs. The block below ends the session and the factory
    // while the module is still loaded.
    int status = kFailure;
    {
        auto factory = openFactory(*module);
        PluginSession plugin("edit");
        // Installed before open, so it is already in place for anything reported while the plug-in
        // opens. Each event is flushed so that edits appear as they happen.
        plugin.handler->answer = [](const ComponentHandler::Event& event)
        {
            std::printf("%s\n", describe(event).c_str());
            std::fflush(stdout);
            return kResultOk;
        };
        if (factory && plugin.open(*factory))
        {
            status = showEditor(*plugin.controller, options);
        }
        // Reached on every path through the block, also when there was no factory or open failed.
        plugin.close();
    }
    return status;
}

} // namespace cli
} // namespace vst3host
