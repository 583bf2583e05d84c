// Audio processor base: audio buses, arrangements and the processing set-up.
#pragma once

#include "sdk/vstcomponent.h"
#include "vst/ivstaudioprocessor.h"

namespace Steinberg
{
namespace Vst
{

class AudioEffect : public Component, public IAudioProcessor
{
public:
    AudioEffect();
    ~AudioEffect() override;

    AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    AudioBus* getAudioInput(int32 index);
    AudioBus* getAudioOutput(int32 index);

    // UI thread, while inactive.
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) override;
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index,
                                         SpeakerArrangement& arr) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override; // 32-bit only
    uint32 PLUGIN_API getLatencySamples() override;
    // Takes mode, block size and rate; the sample size only when canProcessSampleSize accepts it.
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override; // audio thread
    tresult PLUGIN_API process(ProcessData& data) override; // audio thread
    uint32 PLUGIN_API getTailSamples() override;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    FOBJECT_REFCOUNT_METHODS

protected:
    ProcessSetup processSetup{kRealtime, kSample32, 1024, 44100.0};
};

} // namespace Vst
} // namespace Steinberg
