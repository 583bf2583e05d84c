// The audio processor: one stereo input, one stereo output, the mid/side matrix.
#pragma once

#include "sdk/audioeffect.h"
#include "vornmatrix.h"

namespace Steinberg
{
namespace Vst
{

struct ProcessorState;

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
    // Audio thread, inside process.
    void readParameterChanges(ProcessData& data);
    bool takeValue(ParamID id, ParamValue value); // true when the indicators follow
    void sendModeIndicators(ProcessData& data);
    void renderMatrix(ProcessData& data, int32 numChannels, int32 numSamples);

    ProcessorState toState() const;
    void fromState(const ProcessorState& state);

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

private:
    StageGain gainFactors[6]; // of the gain fields, in id order

    // The fields of ids 102 to 107 and 108 to 122, in id order.
    static float VornProcessor::*const gainFields[6];
    static bool VornProcessor::*const switchFields[15];
};

} // namespace Vst
} // namespace Steinberg
