// vst3host snapshot BUNDLE OUT.png [--set ID=VALUE ...] [--program NAME] [--state FILE]:
// the module's editor, drawn by its own code as it would appear, written as a PNG.
#include "commands/commands.h"
#include "commands/common.h"
#include "gui/ieditorsnapshot.h"
#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/memorystream.h"
#include "host/results.h"
#include "host/text.h"
#include "vst/iplugview.h"
#include "vst/ivsteditcontroller.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace vst3host
{
namespace cli
{

namespace
{

using namespace Steinberg::Vst;

// An empty state means no --state was given. The program has its own flag, so that an empty name
// still counts as a request.
struct Options
{
    std::string bundle;
    std::string output;
    std::vector<std::pair<ParamID, ParamValue>> sets;
    std::string program;
    bool hasProgram = false;
    std::string state;
};

// Takes options and the two paths in any order. Repeated --set values accumulate in order, while a
// repeated --program or --state replaces the earlier one.
bool parseOptions(const std::vector<std::string>& arguments, Options& options)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // Without a following argument an option falls through to the "--" branch and is reported
        // as incomplete.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--set" && hasValue)
        {
            std::pair<ParamID, ParamValue> set;
            if (!parseSetOption(arguments[++i], set))
            {
                std::fprintf(stderr,
                             "vst3host snapshot: --set takes ID=VALUE with a normalised "
                             "value from 0 to 1, not '%s'\n",
                             arguments[i].c_str());
                return false;
            }
            options.sets.push_back(set);
        }
        else if (argument == "--program" && hasValue)
        {
            options.program = arguments[++i];
            options.hasProgram = true;
        }
        else if (argument == "--state" && hasValue)
        {
            options.state = arguments[++i];
        }
        else if (argument.rfind("--", 0) == 0)
        {
            std::fprintf(stderr, "vst3host snapshot: unknown or incomplete option '%s'\n",
                         argument.c_str());
            return false;
        }
        else
        {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2)
    {
        std::fprintf(stderr, "usage: vst3host snapshot BUNDLE OUT.png [--set ID=VALUE ...] "
                             "[--program NAME] [--state FILE]\n");
        return false;
    }
    options.bundle = positional[0];
    options.output = positional[1];
    return true;
}

// The id of the parameter flagged as the program change, or false.
bool programChangeId(IEditController& controller, ParamID& id)
{
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        ParameterInfo info = {};
        // The first parameter with the flag wins. An index the controller does not describe is
        // skipped, and id stays untouched when none matches.
        if (controller.getParameterInfo(index, info) == kResultOk &&
            (info.flags & ParameterInfo::kIsProgramChange))
        {
            id = info.id;
            return true;
        }
    }
    return false;
}

// Leaves the lookup of the name to the controller, which turns it into a normalised value that is
// then set like any other parameter. On failure it prints the reason and returns false.
bool applyProgram(IEditController& controller, const std::string& name)
{
    ParamID id = 0;
    if (!programChangeId(controller, id))
    {
        std::fprintf(stderr, "vst3host snapshot: the controller has no program-change parameter\n");
        return false;
    }
    // A named copy is needed because getParamValueByString takes a pointer to mutable characters.
    std::u16string text = toUtf16(name);
    ParamValue value = 0;
    if (controller.getParamValueByString(id, text.data(), value) != kResultOk)
    {
        std::fprintf(stderr,
                     "vst3host snapshot: no program named '%s'; the programs are:", name.c_str());
        // The step count is needed to list the names, so the parameter is looked up again by its
        // id.
        ParameterInfo info = {};
        for (int32 index = 0; index < controller.getParameterCount(); ++index)
        {
            if (controller.getParameterInfo(index, info) == kResultOk && info.id == id)
            {
                break;
            }
        }
        // A step count of N means N + 1 programs, spread evenly from 0 to 1: with 4 steps the
        // values asked for are 0, 0.25, 0.5, 0.75 and 1. A count of 0 lists nothing, which also
        // avoids dividing by zero.
        for (int32 step = 0; step <= info.stepCount && info.stepCount > 0; ++step)
        {
            String128 program = {};
            controller.getParamStringByValue(id, static_cast<double>(step) / info.stepCount,
                                             program);
            std::fprintf(stderr, " \"%s\"", fixedText(program).c_str());
        }
        std::fprintf(stderr, "\n");
        return false;
    }
    const tresult result = controller.setParamNormalized(id, value);
    if (result != kResultOk)
    {
        std::fprintf(stderr, "vst3host snapshot: %s\n",
                     checkResult("IEditController::setParamNormalized", result, kResultOk).c_str());
        return false;
    }
    return true;
}

// Hands a saved processor state to the controller alone, since this command creates no processor.
// The controller has to read the processor's format itself, as it does when a host loads a
// project.
bool applyState(IEditController& controller, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "vst3host snapshot: cannot read %s\n", path.c_str());
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    auto stream = MemoryStream::make(std::move(bytes));
    const tresult result = controller.setComponentState(stream.get());
    if (result != kResultOk)
    {
        std::fprintf(
            stderr, "vst3host snapshot: %s\n",
            checkResult("IEditController::setComponentState(" + path + ")", result, kResultOk)
                .c_str());
        return false;
    }
    return true;
}

// Asks the view for its picture; empty after printing why not.
std::vector<uint8> drawView(IPlugView& view, int32& width, int32& height)
{
    ViewRect rect = {};
    // Zero or negative sides are refused here, since the buffer size and the row length below are
    // computed from them.
    if (view.getSize(&rect) != kResultOk || rect.getWidth() <= 0 || rect.getHeight() <= 0)
    {
        std::fprintf(stderr, "vst3host snapshot: the view reports no size\n");
        return {};
    }
    // Drawing off screen is an interface of its own that a view may not offer, so it is asked for
    // and the absence is reported.
    auto snapshot = queryFace<IEditorSnapshot>(&view);
    if (!snapshot)
    {
        std::fprintf(stderr, "vst3host snapshot: the view cannot draw itself off screen\n");
        return {};
    }
    // Set only once drawing is possible. The caller uses both values only when the returned pixels
    // are not empty.
    width = rect.getWidth();
    height = rect.getHeight();
    // Four bytes per pixel, so a 400 by 300 view takes 480000 bytes. The cast comes first so that
    // the whole product is computed in size_t and not in int.
    std::vector<uint8> pixels(static_cast<size_t>(width) * height * 4);
    // Rows are packed without padding, so the row length is width times 4; the PNG writer is given
    // the same value.
    const tresult result = snapshot->drawRGBA(pixels.data(), width, height, width * 4);
    if (result != kResultOk)
    {
        std::fprintf(stderr, "vst3host snapshot: %s\n",
                     checkResult("IEditorSnapshot::drawRGBA", result, kResultOk).c_str());
        return {};
    }
    return pixels;
}

// Works with the controller alone: create, initialise, apply the settings, draw the view, write
// the file, then tear down.
int run(const Options& options)
{
    auto module = openModule(options.bundle);
    if (!module)
    {
        return kFailure;
    }
    // Starts as failure and changes in one place, after the PNG is written, so every other way
    // through the block reports failure.
    int status = kFailure;
    {
        // The factory, the controller and the objects around it live in this inner block, so they
        // are released before the module goes out of scope.
        auto factory = openFactory(*module);
        IPtr<IEditController> controller =
            factory ? createFirstOfCategory<IEditController>(*factory, "Component Controller Class")
                    : nullptr;
        if (!controller)
        {
            if (factory)
            {
                std::fprintf(stderr, "vst3host snapshot: the module makes no controller\n");
            }
            return kFailure;
        }
        auto host = HostApplication::make();
        auto handler = ComponentHandler::make();
        const tresult initialized = controller->initialize(host->unknown());
        if (initialized != kResultOk)
        {
            std::fprintf(
                stderr, "vst3host snapshot: %s\n",
                checkResult("IEditController::initialize", initialized, kResultOk).c_str());
            // A controller that failed to initialise is not terminated; it is only released as the
            // block ends.
            return kFailure;
        }
        controller->setComponentHandler(handler.get());

        // As a host restores a project: the state, then a program, then single values.
        bool applied = options.state.empty() || applyState(*controller, options.state);
        // Each step runs only if the one before it succeeded. A later step overrides an earlier
        // one, so a --set value wins over the program and the program over the state.
        applied = applied && (!options.hasProgram || applyProgram(*controller, options.program));
        for (const auto& set : options.sets)
        {
            if (!applied)
            {
                break;
            }
            const tresult result = controller->setParamNormalized(set.first, set.second);
            if (result != kResultOk)
            {
                std::fprintf(stderr, "vst3host snapshot: %s\n",
                             checkResult("IEditController::setParamNormalized(" +
                                             std::to_string(set.first) + ")",
                                         result, kResultOk)
                                 .c_str());
                // The next pass sees this and leaves the loop, so values after a refused one are
                // not tried and nothing is drawn.
                applied = false;
            }
        }

        if (applied)
        {
            // createView returns a reference that the caller owns, so it is adopted and not
            // counted again.
            IPtr<IPlugView> view = IPtr<IPlugView>::adopt(controller->createView("editor"));
            int32 width = 0;
            int32 height = 0;
            std::vector<uint8> pixels;
            if (!view)
            {
                std::fprintf(stderr, "vst3host snapshot: createView(\"editor\") answered null\n");
            }
            else
            {
                pixels = drawView(*view, width, height);
            }
            // The view belongs to the controller's editor and has to be gone before the controller
            // is terminated below. The pixels are a copy of their own and outlive it.
            view.reset();
            // Empty pixels mean the reason has already been printed, by the null check or by
            // drawView.
            if (!pixels.empty())
            {
                // stbi_write_png answers 0 on failure. The 4 is the number of channels, matching
                // the RGBA layout drawView produced.
                if (stbi_write_png(options.output.c_str(), width, height, 4, pixels.data(),
                                   width * 4))
                {
                    std::printf("%s: %d x %d\n", options.output.c_str(), width, height);
                    status = kSuccess;
                }
                else
                {
                    std::fprintf(stderr, "vst3host snapshot: cannot write %s\n",
                                 options.output.c_str());
                }
            }
        }
        // Reached whether or not the settings were applied or the picture was drawn, so an
        // initialised controller always drops its handler and is terminated before its release.
        controller->setComponentHandler(nullptr);
        controller->terminate();
    }
    return status;
}

} // namespace

// Only bad arguments answer kUsage; from there on the status comes from run.
int snapshot(const std::vector<std::string>& arguments)
{
    Options options;
    if (!parseOptions(arguments, options))
    {
        return kUsage;
    }
    return run(options);
}

} // namespace cli
} // namespace vst3host
