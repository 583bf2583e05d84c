// vst3host render BUNDLE IN.wav OUT.wav [--set ID=VALUE ...] [--program NAME] [--block N]
//                 [--double] [--state FILE] [--save-state FILE]:
// a stereo file through the audio processor block by block, as a host renders a track offline,
// with the controller beside it as a host keeps it.
#include "commands/commands.h"
#include "commands/common.h"
#include "commands/session.h"
#include "host/audiobus.h"
#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "host/programchange.h"
#include "host/results.h"
#include "host/text.h"
#include "host/wavfile.h"
#include "vst/ivstaudioprocessor.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"
#include "vst/ivstmessage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace vst3host
{
namespace cli
{

namespace
{

using namespace Steinberg::Vst;

constexpr const char* kUsageText =
    "usage: vst3host render BUNDLE IN.wav OUT.wav [--set ID=VALUE ...] [--program NAME]\n"
    "                       [--block N] [--double] [--state FILE] [--save-state FILE]\n";

// Filled once by parseOptions and read-only afterwards. An empty state or saveState means that
// option was not given, so the steps that use them test for emptiness.
struct Options
{
    std::string bundle;
    std::string input;
    std::string output;
    std::vector<std::pair<ParamID, ParamValue>> sets; // in the order given
    std::string program;
    // Kept apart from the name, so that an empty name given on the command line still counts as a
    // request.
    bool hasProgram = false;
    int32 blockSize = 512;
    bool wide = false; // 64-bit samples
    std::string state;
    std::string saveState;
};

void fail(const std::string& message)
{
    std::fprintf(stderr, "vst3host render: %s\n", message.c_str());
}

// Accepts decimal text from 1 to 1048576 and leaves blockSize as it was on failure.
bool parseBlockSize(const std::string& text, int32& blockSize)
{
    char* end = nullptr;
    // strtol reports overflow through errno and never clears it, so a value left by an earlier
    // call would look like a failure here.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A leftover character stops the parse short, so "512x" leaves end on the x. Empty text leaves
    // end on the terminator and needs its own test. The upper limit also makes the cast to int32
    // lossless.
    if (errno || *end || text.empty() || value < 1 || value > (1 << 20))
    {
        return false;
    }
    blockSize = static_cast<int32>(value);
    return true;
}

// Options and the three paths may be mixed in any order. A repeated --set adds to the list, while
// a repeated --program, --block, --state or --save-state replaces the earlier value.
bool parseOptions(const std::vector<std::string>& arguments, Options& options)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // An option that needs a value but stands last fails this test, skips its own branch and
        // ends in the "--" branch, which reports it as incomplete.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--set" && hasValue)
        {
            std::pair<ParamID, ParamValue> set;
            // The increment consumes the value, so the message below, which uses the same index,
            // quotes the value and not the option. A value that itself starts with "--" is taken
            // as a value.
            if (!parseSetOption(arguments[++i], set))
            {
                fail("--set takes ID=VALUE with a normalised value from 0 to 1, not '" +
                     arguments[i] + "'");
                return false;
            }
            options.sets.push_back(set);
        }
        else if (argument == "--program" && hasValue)
        {
            options.program = arguments[++i];
            options.hasProgram = true;
        }
        else if (argument == "--block" && hasValue)
        {
            if (!parseBlockSize(arguments[++i], options.blockSize))
            {
                fail("--block takes a sample count from 1 to 1048576, not '" + arguments[i] + "'");
                return false;
            }
        }
        else if (argument == "--double")
        {
            options.wide = true;
        }
        else if (argument == "--state" && hasValue)
        {
            options.state = arguments[++i];
        }
        else if (argument == "--save-state" && hasValue)
        {
            options.saveState = arguments[++i];
        }
        else if (argument.rfind("--", 0) == 0)
        {
            // Only a double dash at the very start leads here; an argument such as "-x" counts as
            // a path.
            fail("unknown or incomplete option '" + argument + "'");
            return false;
        }
        else
        {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 3)
    {
        std::fputs(kUsageText, stderr);
        return false;
    }
    options.bundle = positional[0];
    options.input = positional[1];
    options.output = positional[2];
    return true;
}

// Prints the mismatch and returns false, so calls can be chained with || and the chain stops at
// the first unexpected answer.
bool expect(const std::string& call, tresult got, tresult expected)
{
    const std::string message = checkResult(call, got, expected);
    if (!message.empty())
    {
        fail(message);
    }
    return message.empty();
}

// A saved state into the processor and, from the same bytes, into the controller.
bool restoreState(PluginSession& session, const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!readFile(path, bytes, error))
    {
        fail(error);
        return false;
    }
    // Each side reads from its own stream, so the position the processor leaves behind has no
    // effect on what the controller reads.
    auto forProcessor = MemoryStream::make(bytes);
    auto forController = MemoryStream::make(bytes);
    // The processor goes first: if it refuses the bytes, the controller is not given them and the
    // pair does not drift apart.
    if (!expect("IComponent::setState(" + path + ")",
                session.component->setState(forProcessor.get()), kResultOk))
    {
        fail(path + " is no saved state of this processor (" + std::to_string(bytes.size()) +
             " bytes)");
        return false;
    }
    return expect("IEditController::setComponentState(" + path + ")",
                  session.controller->setComponentState(forController.get()), kResultOk);
}

// The changes of the first block: a program's values as the controller reports them after the
// change, then each --set value, which the controller is told as well.
bool firstBlockChanges(PluginSession& session, const Options& options,
                       std::vector<ParameterChanges::Change>& changes)
{
    if (options.hasProgram)
    {
        ProgramChoice choice =
            chooseProgram(*session.controller, *session.handler, options.program);
        if (!choice.error.empty())
        {
            fail(choice.error);
            return false;
        }
        // This replaces the whole list, so it has to come before the --set values are appended.
        changes = std::move(choice.changes);
    }
    for (const auto& [id, value] : options.sets)
    {
        // One point at sample offset 0: --set 7=0.25 becomes {7, {{0, 0.25}}}. An id that the
        // program also changes then stands in the list twice, with the --set value last.
        changes.push_back({id, {{0, value}}});
        session.controller->setParamNormalized(id, value);
    }
    return true;
}

// Follows the order VST 3 demands: arrangement and setup while the component is inactive, then
// activation, then processing. The chain stops at the first call that answers unexpectedly.
bool startProcessing(PluginSession& session, const Options& options, double sampleRate)
{
    const int32 sampleSize = options.wide ? kSample64 : kSample32;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // The block size given here is the largest the processor has to expect, so renderBlocks must
    // not pass more samples than this in one call.
    ProcessSetup setup = {kOffline, sampleSize, options.blockSize, sampleRate};
    if (!expect("IAudioProcessor::canProcessSampleSize",
                session.processor->canProcessSampleSize(sampleSize), kResultTrue) ||
        !expect("IAudioProcessor::setBusArrangements(stereo, stereo)",
                session.processor->setBusArrangements(&stereo, 1, &stereo, 1), kResultOk) ||
        !expect("IAudioProcessor::setupProcessing", session.processor->setupProcessing(setup),
                kResultOk) ||
        !expect("IComponent::setActive(true)", session.component->setActive(true), kResultOk))
    {
        return false;
    }
    const tresult processing = session.processor->setProcessing(true);
    // A processor may leave setProcessing unimplemented, so kNotImplemented passes as success.
    // Other answers go through expect, which prints them and returns false.
    if (processing != kResultOk && processing != kNotImplemented)
    {
        return expect("IAudioProcessor::setProcessing(true)", processing, kResultOk);
    }
    return true;
}

// Mirrors the end of startProcessing in reverse: processing stops before the component is
// deactivated. The answers are ignored, since nothing later depends on them.
void stopProcessing(PluginSession& session)
{
    session.processor->setProcessing(false);
    session.component->setActive(false);
}

// The last value the processor reported for each output parameter; the controller is told
// each one, as a host passes them on.
using Reported = std::map<ParamID, ParamValue>;

void takeOutputChanges(PluginSession& session, ParameterChanges& out, Reported& reported)
{
    for (int32 index = 0; index < out.getParameterCount(); ++index)
    {
        ParamValueQueue* queue = out.queue(size_t(index));
        // A queue can be present without holding a point, and back() on an empty list would be
        // undefined.
        if (queue && !queue->points().empty())
        {
            const ParamID id = queue->getParameterId();
            // The last point wins within a block, and a later block overwrites an earlier one:
            // points 0.2 and 0.7 in one block leave 0.7 until the next report for that id.
            reported[id] = queue->points().back().value;
            session.controller->setParamNormalized(id, reported[id]);
        }
    }
}

// Every block of the file through process, the first with `changes`. A file without frames
// still gets one call of no samples, so its changes arrive.
template <typename Sample>
bool renderBlocks(PluginSession& session, const Audio& in, Audio& out, int32 blockSize,
                  const std::vector<ParameterChanges::Change>& changes, Reported& reported,
                  size_t& blocks)
{
    const size_t block = size_t(blockSize);
    // Allocated once at full block size and not resized afterwards, so the channel pointers taken
    // below stay valid for the whole loop. A shorter last block uses only the first n samples.
    std::vector<Sample> inBuffers[2] = {std::vector<Sample>(block), std::vector<Sample>(block)};
    std::vector<Sample> outBuffers[2] = {std::vector<Sample>(block), std::vector<Sample>(block)};
    Sample* inChannels[2] = {inBuffers[0].data(), inBuffers[1].data()};
    Sample* outChannels[2] = {outBuffers[0].data(), outBuffers[1].data()};
    AudioBusBuffers inBus = {};
    AudioBusBuffers outBus = {};
    setChannels(inBus, inChannels, 2);
    setChannels(outBus, outChannels, 2);

    auto firstChanges = ParameterChanges::make(changes);
    auto noChanges = ParameterChanges::make();
    auto outChanges = ParameterChanges::make();
    // Zeroed first, so that whatever neither the lines below nor setMainBuses fill in is null or
    // zero when the processor sees it.
    ProcessData data = {};
    data.processMode = kOffline;
    setMainBuses<Sample>(data, inBus, outBus, 0);
    data.outputParameterChanges = outChanges.get();

    const size_t frames = in.frames();
    out.sampleRate = in.sampleRate;
    // Sized to the input in advance, and each block is written at its own offset. The output thus
    // has exactly as many frames as the input, and sound that would ring on past the end is not
    // rendered.
    out.channels.assign(2, std::vector<double>(frames));
    size_t done = 0;
    blocks = 0;
    do
    {
        // With 1200 frames and blocks of 512, n is 512, 512 and 176. With no frames n is 0, and
        // the loop ends after that one pass with blocks at 1.
        const size_t n = std::min(block, frames - done);
        for (size_t c = 0; c < 2; ++c)
        {
            for (size_t k = 0; k < n; ++k)
            {
                // Both channels are read by index, so the input must hold two of equal length.
                // With Sample as float the conversion narrows the stored doubles.
                inBuffers[c][k] = Sample(in.channels[c][done + k]);
            }
        }
        data.numSamples = int32(n);
        // The changes go in once. Later blocks get a valid but empty list, so the processor is not
        // sent the same values again.
        data.inputParameterChanges = blocks == 0 ? firstChanges.get() : noChanges.get();
        // Emptied before each call, because the object is reused and takeOutputChanges would
        // otherwise read the previous block's reports again.
        outChanges->clear();
        const tresult result = session.processor->process(data);
        if (result != kResultOk)
        {
            // The result is known to differ from kResultOk here, so expect prints it with the
            // block's number, counted from 0, and returns false.
            return expect("IAudioProcessor::process(block " + std::to_string(blocks) + ")", result,
                          kResultOk);
        }
        for (size_t c = 0; c < 2; ++c)
        {
            for (size_t k = 0; k < n; ++k)
            {
                out.channels[c][done + k] = outBuffers[c][k];
            }
        }
        takeOutputChanges(session, *outChanges, reported);
        done += n;
        ++blocks;
    } while (done < frames);
    return true;
}

// The controller lists parameters by index, not by id, so this walks the list until the id
// matches. An id it does not list gives "?".
std::string parameterTitle(IEditController& controller, ParamID id)
{
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        ParameterInfo info = {};
        if (controller.getParameterInfo(index, info) == kResultOk && info.id == id)
        {
            return fixedText(info.title);
        }
    }
    return "?";
}

void printReported(IEditController& controller, const Reported& reported)
{
    if (reported.empty())
    {
        std::printf("indicators: none reported\n");
        return;
    }
    std::printf("indicators:\n");
    // The map is ordered by id, so the lines come out in ascending id whatever order the processor
    // reported in.
    for (const auto& [id, value] : reported)
    {
        String128 text = {};
        // The controller turns the value into display text. If it declines, the number is still
        // printed, with "?" as its text.
        const tresult shown = controller.getParamStringByValue(id, value, text);
        std::printf("  %u \"%s\": %g \"%s\"\n", id, parameterTitle(controller, id).c_str(), value,
                    shown == kResultOk ? fixedText(text).c_str() : "?");
    }
}

// Called after rendering has stopped, so the state reflects the program and --set values the
// processor took in with the first block.
bool saveState(PluginSession& session, const std::string& path)
{
    auto stream = MemoryStream::make();
    if (!expect("IComponent::getState", session.component->getState(stream.get()), kResultOk))
    {
        return false;
    }
    std::string error;
    if (!writeFileAtomically(path, stream->bytes(), error))
    {
        fail(error);
        return false;
    }
    return true;
}

// Everything after the module is open; the session is closed by the caller.
bool renderFile(PluginSession& session, const Options& options, const Audio& input)
{
    std::vector<ParameterChanges::Change> changes;
    // The order matters: the saved state is the base, and the program and --set values are laid
    // over it. The changes are only collected here; the processor receives them in its first
    // process call.
    if ((!options.state.empty() && !restoreState(session, options.state)) ||
        !firstBlockChanges(session, options, changes) ||
        !startProcessing(session, options, input.sampleRate))
    {
        return false;
    }
    Audio output;
    Reported reported;
    size_t blocks = 0;
    // The sample type must match the sample size announced in startProcessing; both are derived
    // from options.wide.
    const bool rendered = options.wide
                              ? renderBlocks<double>(session, input, output, options.blockSize,
                                                     changes, reported, blocks)
                              : renderBlocks<float>(session, input, output, options.blockSize,
                                                    changes, reported, blocks);
    // Runs before the result is checked, so the processor is also stopped and deactivated after a
    // failed block.
    stopProcessing(session);
    if (!rendered)
    {
        return false;
    }
    std::string error;
    // Reached only once every block has succeeded, so a failed render writes no output file.
    if (!writeFileAtomically(options.output, encodeFloatWav(output), error))
    {
        fail(error);
        return false;
    }
    std::printf("%s: %zu frames at %g Hz in %zu blocks of up to %d, %s samples\n",
                options.output.c_str(), output.frames(), output.sampleRate, blocks,
                options.blockSize, options.wide ? "64-bit" : "32-bit");
    printReported(*session.controller, reported);
    // The audio is already written at this point. A state that cannot be saved still makes the
    // command fail, but the audio file stays.
    return options.saveState.empty() || saveState(session, options.saveState);
}

} // namespace

// Bad arguments answer kUsage; every later failure, from reading the input to saving the state,
// answers kFailure.
int render(const std::vector<std::string>& arguments)
{
    Options options;
    if (!parseOptions(arguments, options))
    {
        return kUsage;
    }
    // The input first: a bad file is refused before the module is touched.
    std::vector<uint8_t> bytes;
    Audio input;
    std::string error;
    if (!readFile(options.input, bytes, error))
    {
        fail(error);
        return kFailure;
    }
    if (!decodeWav(bytes, input, error))
    {
        fail(options.input + " cannot be read: " + error);
        return kFailure;
    }

    auto module = openModule(options.bundle);
    if (!module)
    {
        return kFailure;
    }
    bool ok = false;
    {
        auto factory = openFactory(*module);
        if (!factory)
        {
            return kFailure;
        }
        PluginSession session("render");
        // renderFile needs a fully opened session and is skipped if open fails. close runs either
        // way and also cleans up a session that was only partly opened.
        ok = session.open(*factory) && renderFile(session, options, input);
        session.close();
    }
    // Everything from the module is released here, before the module is unloaded.
    return ok ? kSuccess : kFailure;
}

} // namespace cli
} // namespace vst3host
