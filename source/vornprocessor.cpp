#include "vornprocessor.h"

#include "vornids.h"

#include <new>

namespace Steinberg
{
namespace Vst
{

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
    return AudioEffect::process(data);
}

tresult PLUGIN_API VornProcessor::setState(IBStream* state)
{
    return AudioEffect::setState(state);
}

tresult PLUGIN_API VornProcessor::getState(IBStream* state)
{
    return AudioEffect::getState(state);
}

} // namespace Vst
} // namespace Steinberg
