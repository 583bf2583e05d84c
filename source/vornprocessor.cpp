#include "vornprocessor.h"

#include "indicators.h"
#include "processorstate.h"
#include "vornids.h"
#include "vornmatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Steinberg
{
namespace Vst
{

namespace
{

bool switchOn(ParamValue value)
{
    return value > 0.5; // 0.5 itself is off
}

int32 modeFromNormalized(ParamValue value)
{
    return value < 0.5 ? kEncoder : value < 1.0 ? kDecoder : kInline;
}

// Four times the value, truncated: the program list's steps 0, 1/3, 2/3 and 1 give 0 to 3.
int32 programFromNormalized(ParamValue value)
{
    const double scaled = 4.0 * value;
    if (scaled >= 3.0)
    {
        return 3;
    }
    if (std::isnan(scaled))
    {
        return 0;
    }
    // A host value far outside 0 to 1 must not overflow the conversion.
    constexpr double lowest = std::numeric_limits<int32>::min();
    return scaled <= lowest ? std::numeric_limits<int32>::min() : static_cast<int32>(scaled);
}

// A bus's channel count as far as the block carries channels: none without a channel list.
int32 channelCount(const AudioBusBuffers& bus, bool is64)
{
    const bool listed = is64 ? bus.channelBuffers64 != nullptr : bus.channelBuffers32 != nullptr;
    return listed ? std::max(bus.numChannels, 0) : 0;
}

void* channel(const AudioBusBuffers& bus, int32 index, bool is64)
{
    return is64 ? static_cast<void*>(bus.channelBuffers64[index])
                : static_cast<void*>(bus.channelBuffers32[index]);
}

// Silent only when the flags cover every channel; a bus wider than the flags is never silent,
// and neither is one without channels.
bool wholeBusSilent(uint64 flags, int32 numChannels)
{
    if (numChannels < 1 || numChannels > 64)
    {
        return false;
    }
    const uint64 all = numChannels == 64 ? ~uint64(0) : (uint64(1) << numChannels) - 1;
    return (flags & all) == all;
}

bool channelsPresent(const AudioBusBuffers& in, const AudioBusBuffers& out, int32 numChannels,
                     bool is64)
{
    for (int32 k = 0; k < numChannels; ++k)
    {
        if (!channel(in, k, is64) || !channel(out, k, is64))
        {
            return false;
        }
    }
    return true;
}

// Zeroes every output channel that is there and is not also the input's channel.
void clearOutputs(const AudioBusBuffers& in, AudioBusBuffers& out, int32 numChannels, size_t bytes,
                  bool is64)
{
    for (int32 k = 0; k < numChannels; ++k)
    {
        void* target = channel(out, k, is64);
        if (target && target != channel(in, k, is64))
        {
            std::memset(target, 0, bytes);
        }
    }
}

void copyInputs(const AudioBusBuffers& in, AudioBusBuffers& out, int32 numChannels, size_t bytes,
                bool is64)
{
    for (int32 k = 0; k < numChannels; ++k)
    {
        void* target = channel(out, k, is64);
        const void* source = channel(in, k, is64);
        if (target != source)
        {
            std::memcpy(target, source, bytes);
        }
    }
}

float muteFactor(bool muted)
{
    return muted ? 0.f : 1.f;
}

float phaseFactor(bool inverted)
{
    return inverted ? -1.f : 1.f;
}

// The outgoing factors of a pass, its gains already linear.
void setOutgoing(StageSettings& pass, float gain1, float gain2, bool mute1, bool mute2, bool phase1,
                 bool phase2, bool swap)
{
    pass.outGainA = gain1;
    pass.outGainB = gain2;
    pass.outMuteA = muteFactor(mute1);
    pass.outMuteB = muteFactor(mute2);
    pass.outPhaseA = phaseFactor(phase1);
    pass.outPhaseB = phaseFactor(phase2);
    pass.swapOutputs = swap;
}

} // namespace

float VornProcessor::*const VornProcessor::gainFields[6] = {
    &VornProcessor::gainIn1,  &VornProcessor::gainIn2,   &VornProcessor::gainOut1,
    &VornProcessor::gainOut2, &VornProcessor::gainConv1, &VornProcessor::gainConv2};

bool VornProcessor::*const VornProcessor::switchFields[15] = {
    &VornProcessor::muteIn1,   &VornProcessor::muteIn2,    &VornProcessor::muteOut1,
    &VornProcessor::muteOut2,  &VornProcessor::muteConv1,  &VornProcessor::muteConv2,
    &VornProcessor::phaseIn1,  &VornProcessor::phaseIn2,   &VornProcessor::phaseOut1,
    &VornProcessor::phaseOut2, &VornProcessor::phaseConv1, &VornProcessor::phaseConv2,
    &VornProcessor::swapIn,    &VornProcessor::swapOut,    &VornProcessor::swapConv};

VornProcessor::VornProcessor()
{
    setControllerClass(VornControllerUID);
}

FUnknown* VornProcessor::createInstance(void* /*context*/)
{
    auto* processor = new (std::nothrow) VornProcessor;
    return processor ? static_cast<IAudioProcessor*>(processor) : nullptr;
}

tresult PLUGIN_API VornProcessor::initialize(FUnknown* context)
{
    if (AudioEffect::initialize(context) != kResultOk)
    {
        return kResultFalse;
    }
    addAudioInput(u"Audio Input", SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
    addAudioOutput(u"Audio Output", SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
    return kResultOk;
}

tresult PLUGIN_API VornProcessor::terminate()
{
    return AudioEffect::terminate();
}

tresult PLUGIN_API VornProcessor::setActive(TBool /*state*/)
{
    return kResultOk;
}

tresult PLUGIN_API VornProcessor::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                     SpeakerArrangement* outputs, int32 numOuts)
{
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs || inputs[0] != outputs[0])
    {
        return kResultFalse;
    }
    return AudioEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API VornProcessor::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue
                                                                              : kResultFalse;
}

tresult PLUGIN_API VornProcessor::process(ProcessData& data)
{
    // Intake: the block's parameter changes come first, also in a flush call without buses.
    readParameterChanges(data);

    // Buses: the first of each direction, over the channels both of them carry. The block's own
    // sample size decides the sample width, whatever the set-up agreed.
    if (data.numInputs < 1 || data.numOutputs < 1 || !data.inputs || !data.outputs)
    {
        return kResultOk;
    }
    const AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    const bool is64 = data.symbolicSampleSize != kSample32;
    const int32 inChannels = channelCount(in, is64);
    const int32 numChannels = std::min(inChannels, channelCount(out, is64));
    const int32 numSamples = std::max(data.numSamples, 0);
    const size_t bytes = static_cast<size_t>(numSamples) * (is64 ? 8 : 4);

    // Silence: an input silent on every channel gives a zeroed output flagged the same way.
    if (wholeBusSilent(in.silenceFlags, inChannels))
    {
        out.silenceFlags = in.silenceFlags;
        clearOutputs(in, out, numChannels, bytes, is64);
        return kResultOk;
    }
    out.silenceFlags = 0;
    if (!channelsPresent(in, out, numChannels, is64))
    {
        clearOutputs(in, out, numChannels, bytes, is64); // nothing to render from
        return kResultOk;
    }

    // Bypass: the input as it is.
    if (bypass)
    {
        copyInputs(in, out, numChannels, bytes, is64);
        return kResultOk;
    }

    // Matrix: one pass, or Inline's two.
    renderMatrix(data, numChannels, numSamples);
    return kResultOk;
}

void VornProcessor::readParameterChanges(ProcessData& data)
{
    IParameterChanges* changes = data.inputParameterChanges;
    if (!changes)
    {
        return;
    }
    const int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i)
    {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue)
        {
            continue;
        }
        const int32 points = queue->getPointCount();
        const ParamID id = queue->getParameterId();
        if (id < kFirstProcessorId || id > kLastProcessorId || points < 1)
        {
            continue;
        }
        // Only the last point counts: it holds for the whole block.
        int32 sampleOffset = 0;
        ParamValue value = 0;
        if (queue->getPoint(points - 1, sampleOffset, value) != kResultOk)
        {
            continue;
        }
        if (takeValue(id, value))
        {
            sendModeIndicators(data);
        }
    }
}

bool VornProcessor::takeValue(ParamID id, ParamValue value)
{
    if (id >= kIn1Id && id <= kConv2Id)
    {
        this->*gainFields[id - kIn1Id] = normalizedToDb(static_cast<float>(value));
        return false;
    }
    if (id >= kMuteIn1Id && id <= kSwapConvId)
    {
        this->*switchFields[id - kMuteIn1Id] = switchOn(value);
        return id >= kSwapInId;
    }
    switch (id)
    {
    case kBypassId:
        bypass = switchOn(value);
        return false;
    case kModeId:
        mode = modeFromNormalized(value);
        return true;
    case kBankId:
        programIndex = programFromNormalized(value);
        return false;
    default:
        return false;
    }
}

void VornProcessor::sendModeIndicators(ProcessData& data)
{
    IParameterChanges* changes = data.outputParameterChanges;
    if (!changes)
    {
        return;
    }
    const IndicatorCodes codes = indicatorCodes(mode, swapIn, swapOut, swapConv);
    for (int32 i = 0; i < kIndicatorCount; ++i)
    {
        int32 queueIndex = 0;
        if (IParamValueQueue* queue = changes->addParameterData(kIndicatorIds[i], queueIndex))
        {
            int32 pointIndex = 0;
            queue->addPoint(0, codes.code[i], pointIndex);
        }
    }
}

void VornProcessor::renderMatrix(ProcessData& data, int32 numChannels, int32 numSamples)
{
    // The In stage always feeds the pass that reads the input bus.
    StageSettings first;
    first.inGainL = gainFactors[0](gainIn1);
    first.inGainR = gainFactors[1](gainIn2);
    first.inMuteL = muteFactor(muteIn1);
    first.inMuteR = muteFactor(muteIn2);
    first.inPhaseL = phaseFactor(phaseIn1);
    first.inPhaseR = phaseFactor(phaseIn2);
    first.swapInputs = swapIn;
    const float outGain1 = gainFactors[2](gainOut1);
    const float outGain2 = gainFactors[3](gainOut2);

    const AudioBusBuffers& in = data.inputs[0];
    const AudioBusBuffers& out = data.outputs[0];
    const bool is64 = data.symbolicSampleSize != kSample32;
    if (mode == kInline)
    {
        // Encode through Conv, then decode through Out on the output buffers.
        setOutgoing(first, gainFactors[4](gainConv1), gainFactors[5](gainConv2), muteConv1,
                    muteConv2, phaseConv1, phaseConv2, swapConv);
        StageSettings second;
        setOutgoing(second, outGain1, outGain2, muteOut1, muteOut2, phaseOut1, phaseOut2, swapOut);
        if (is64)
        {
            applyInline(in.channelBuffers64, out.channelBuffers64, numChannels, numSamples, first,
                        second);
        }
        else
        {
            applyInline(in.channelBuffers32, out.channelBuffers32, numChannels, numSamples, first,
                        second);
        }
        return;
    }
    setOutgoing(first, outGain1, outGain2, muteOut1, muteOut2, phaseOut1, phaseOut2, swapOut);
    if (is64)
    {
        applyMatrix(in.channelBuffers64, out.channelBuffers64, numChannels, numSamples, mode,
                    first);
    }
    else
    {
        applyMatrix(in.channelBuffers32, out.channelBuffers32, numChannels, numSamples, mode,
                    first);
    }
}

ProcessorState VornProcessor::toState() const
{
    ProcessorState state;
    state.bypass = bypass ? 1 : 0;
    state.mode = mode == kEncoder ? 0 : mode == kDecoder ? 1 : 2;
    for (int32 i = 0; i < ProcessorState::kGainCount; ++i)
    {
        state.gains[i] = this->*gainFields[i];
    }
    for (int32 i = 0; i < ProcessorState::kSwitchCount; ++i)
    {
        state.switches[i] = this->*switchFields[i] ? 1 : 0;
    }
    state.programIndex = programIndex;
    return state;
}

void VornProcessor::fromState(const ProcessorState& state)
{
    // Gains and the program index keep the stored bits; the matrix clamps what it plays.
    bypass = state.bypass > 0;
    mode = state.mode == 0 ? kEncoder : state.mode == 1 ? kDecoder : kInline;
    for (int32 i = 0; i < ProcessorState::kGainCount; ++i)
    {
        this->*gainFields[i] = state.gains[i];
    }
    for (int32 i = 0; i < ProcessorState::kSwitchCount; ++i)
    {
        this->*switchFields[i] = state.switches[i] > 0;
    }
    programIndex = state.programIndex;
}

tresult PLUGIN_API VornProcessor::setState(IBStream* state)
{
    ProcessorState stored;
    if (!stored.read(state)) // a null stream, or one that ends before the 96th byte
    {
        return kResultFalse;
    }
    fromState(stored);
    return kResultOk;
}

tresult PLUGIN_API VornProcessor::getState(IBStream* state)
{
    if (!state)
    {
        return kResultFalse;
    }
    // Every value is written even after a short write; the answer tells whether all took.
    return toState().write(state) ? kResultOk : kResultFalse;
}

} // namespace Vst
} // namespace Steinberg
