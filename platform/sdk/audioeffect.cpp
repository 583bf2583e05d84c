/*
 * Gives an audio processor its buses and its stored processing set-up, leaving the sound itself to
 * a derived class. Buses are added first; the arrangement calls then look them up by index and
 * change or read the arrangement held in each bus. setupProcessing asks canProcessSampleSize
 * before it stores a sample size. The defaults report no latency and no tail, and the processing
 * calls answer kNotImplemented until overridden.
 */
#include "sdk/audioeffect.h"

#include <new>

namespace Steinberg
{
namespace Vst
{

AudioEffect::AudioEffect() = default;
AudioEffect::~AudioEffect() = default;

AudioBus* AudioEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                     int32 flags)
{
    auto* bus = new (std::nothrow) AudioBus(name, busType, flags, arr);
    // If the allocation fails, nothing is appended and the caller gets null.
    if (bus)
    {
        audioInputs.append(bus);
    }
    return bus;
}

AudioBus* AudioEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                      int32 flags)
{
    auto* bus = new (std::nothrow) AudioBus(name, busType, flags, arr);
    if (bus)
    {
        audioOutputs.append(bus);
    }
    return bus;
}

AudioBus* AudioEffect::getAudioInput(int32 index)
{
    // The cast relies on the list holding AudioBus objects, which is what addAudioInput appends.
    return static_cast<AudioBus*>(audioInputs.at(index));
}

AudioBus* AudioEffect::getAudioOutput(int32 index)
{
    return static_cast<AudioBus*>(audioOutputs.at(index));
}

tresult PLUGIN_API AudioEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                   SpeakerArrangement* outputs, int32 numOuts)
{
    // The checks all come before the first setArrangement, so a refused call changes no bus.
    if (numIns < 0 || numOuts < 0)
    {
        return kInvalidArgument;
    }
    // Fewer arrangements than buses are accepted: with two inputs and numIns 1, only bus 0
    // changes.
    if (numIns > audioInputs.size() || numOuts > audioOutputs.size())
    {
        return kResultFalse;
    }
    if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
    {
        return kInvalidArgument;
    }
    for (int32 i = 0; i < numIns; ++i)
    {
        getAudioInput(i)->setArrangement(inputs[i]);
    }
    for (int32 i = 0; i < numOuts; ++i)
    {
        getAudioOutput(i)->setArrangement(outputs[i]);
    }
    return kResultOk;
}

tresult PLUGIN_API AudioEffect::getBusArrangement(BusDirection dir, int32 index,
                                                  SpeakerArrangement& arr)
{
    // A direction that is neither input nor output becomes a null bus and is refused like a
    // missing one.
    AudioBus* bus = dir == kInput    ? getAudioInput(index)
                    : dir == kOutput ? getAudioOutput(index)
                                     : nullptr;
    if (!bus)
    {
        return kInvalidArgument;
    }
    arr = bus->getArrangement();
    return kResultOk;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API AudioEffect::getLatencySamples()
{
    return 0;
}

tresult PLUGIN_API AudioEffect::setupProcessing(ProcessSetup& setup)
{
    processSetup.processMode = setup.processMode;
    processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
    processSetup.sampleRate = setup.sampleRate;
    // The call is virtual, so a derived class that accepts another sample size needs to override
    // only canProcessSampleSize.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
    {
        return kResultFalse;
    }
    processSetup.symbolicSampleSize = setup.symbolicSampleSize;
    return kResultOk;
}

tresult PLUGIN_API AudioEffect::setProcessing(TBool /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API AudioEffect::process(ProcessData& /*data*/)
{
    return kNotImplemented;
}

uint32 PLUGIN_API AudioEffect::getTailSamples()
{
    return kNoTail;
}

tresult PLUGIN_API AudioEffect::queryInterface(const TUID iid, void** obj)
{
    if (obj && answerFace<IAudioProcessor>(iid, obj, this))
    {
        return kResultOk;
    }
    return Component::queryInterface(iid, obj);
}

} // namespace Vst
} // namespace Steinberg
