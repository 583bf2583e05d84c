// The mid/side matrix: the gain law and the passes that render a block. Audio thread: nothing
// here allocates or locks, and the passes keep nothing from one block to the next.
#pragma once

#include "vst/vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// A gain parameter's normalised value to decibels: 36 x - 24 in single precision (2/3 gives 0).
float normalizedToDb(float normalized);

// Decibels to a linear factor: powf(10, dB * 0.05f). No clamp; 0 dB gives exactly 1.
float dbToGain(float db);

// The linear factor of a stage's decibel field. The field may hold anything a restored state
// held, so the decibels are clamped to the parameter's range first, and NaN counts as its floor.
float stageGain(float db);

// stageGain of one decibel field, worked out again only when the field's bits change: powf is
// the costliest step of a short block. Starts at 0 dB.
class StageGain
{
public:
    float operator()(float db);

private:
    uint32 dbBits = 0;
    float gain = 1.f;
};

// The factors of one matrix pass. A is the sum (mid when encoding, left when decoding) and B the
// difference; their factors stay with them when swapOutputs moves them to the other channel.
struct StageSettings
{
    float inGainL = 1.f;
    float inGainR = 1.f;
    float outGainA = 1.f;
    float outGainB = 1.f;
    float inMuteL = 1.f; // 0 when muted
    float inMuteR = 1.f;
    float outMuteA = 1.f;
    float outMuteB = 1.f;
    float inPhaseL = 1.f; // -1 when inverted
    float inPhaseR = 1.f;
    float outPhaseA = 1.f;
    float outPhaseB = 1.f;
    bool swapInputs = false;  // exchange the incoming channels after their factors
    bool swapOutputs = false; // the sum to outgoing channel 1, the difference to 0
};

// One pass over numChannels channels of numSamples samples. Two channels go through the matrix:
// direction kEncoder halves sum and difference, any other value leaves them unscaled. Any other
// channel count is copied through. Inputs and outputs may be the same channels. The 64-bit form
// widens the single-precision factors and computes in double.
void applyMatrix(Sample32** inputs, Sample32** outputs, int32 numChannels, int32 numSamples,
                 int32 direction, const StageSettings& settings);
void applyMatrix(Sample64** inputs, Sample64** outputs, int32 numChannels, int32 numSamples,
                 int32 direction, const StageSettings& settings);

// Inline's two passes in one loop: an encoding pass with `encode` from the inputs, then a decoding
// pass with `decode` on its result, written to the outputs. The same bits as
// applyMatrix(inputs, outputs, ..., kEncoder, encode) followed by
// applyMatrix(outputs, outputs, ..., kDecoder, decode) when decode's incoming factors are 1 and
// it swaps no inputs, which is how the processor builds it.
void applyInline(Sample32** inputs, Sample32** outputs, int32 numChannels, int32 numSamples,
                 const StageSettings& encode, const StageSettings& decode);
void applyInline(Sample64** inputs, Sample64** outputs, int32 numChannels, int32 numSamples,
                 const StageSettings& encode, const StageSettings& decode);

} // namespace Vst
} // namespace Steinberg
