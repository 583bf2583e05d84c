// The audio processor: one stereo input, one stereo output, the mid/side matrix.
#pragma once

#include "sdk/audioeffect.h"

namespace Steinberg
{
namespace Vst
{

class VornProcessor : public AudioEffect
{
public:
    VornProcessor();

    static FUnknown* createInstance(void* context);

    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;
    tresult PLUGIN_API setActive(TBool state) override;
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    tresult PLUGIN_API process(ProcessData& data) override; // audio thread
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;

protected:
    bool bypass = false;
    int32 programIndex = 0;
    int32 mode = 2;
    float gainIn1 = 0.f;
    float gainIn2 = 0.f;
    float gainOut1 = 0.f;
    float gainOut2 = 0.f;
    float gainConv1 = 0.f;
    float gainConv2 = 0.f;
    bool muteIn1 = false;
    bool muteIn2 = false;
    bool muteOut1 = false;
    bool muteOut2 = false;
    bool muteConv1 = false;
    bool muteConv2 = false;
    bool phaseIn1 = false;
    bool phaseIn2 = false;
    bool phaseOut1 = false;
    bool phaseOut2 = false;
    bool phaseConv1 = false;
    bool phaseConv2 = false;
    bool swapIn = false;
    bool swapOut = false;
    bool swapConv = false;
};

} // namespace Vst
} // namespace Steinberg
