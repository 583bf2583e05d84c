#include "vornmatrix.h"

#include "indicators.h"

#include <cmath>
#include <cstring>

namespace Steinberg
{
namespace Vst
{

float normalizedToDb(float normalized)
{
    return normalized * 36.f - 24.f;
}

float dbToGain(float db)
{
    return powf(10.f, db * 0.05f);
}

float stageGain(float db)
{
    constexpr float kMinDb = -24.f;
    constexpr float kMaxDb = 12.f;
    if (!(db >= kMinDb)) // below the range, or NaN
    {
        return dbToGain(kMinDb);
    }
    return dbToGain(db > kMaxDb ? kMaxDb : db);
}

float StageGain::operator()(float db)
{
    uint32 bits;
    std::memcpy(&bits, &db, sizeof(bits));
    if (bits != dbBits)
    {
        dbBits = bits;
        gain = stageGain(db);
    }
    return gain;
}

namespace
{

// The factors of one pass as the sample loop uses them, with both exchanges resolved: `a` and
// `b` are the incoming channels in the order the sum and the difference take them, each with its
// polarity and its mute-times-gain; `sum` and `diff` are the outgoing channels with their
// gain-times-mute-times-polarity. These products are subterms of the per-sample formula, so
// taking them once per block changes no bit.
template <typename Sample> struct Route
{
    const Sample* a;
    const Sample* b;
    Sample* sum;
    Sample* diff;
    Sample phaseA, gainA;
    Sample phaseB, gainB;
    Sample factorSum, factorDiff;
};

template <typename Sample>
Route<Sample> makeRoute(Sample** in, Sample** out, const StageSettings& s)
{
    const Sample phaseL = s.inPhaseL;
    const Sample phaseR = s.inPhaseR;
    const Sample gainL = Sample(s.inMuteL) * Sample(s.inGainL);
    const Sample gainR = Sample(s.inGainR) * Sample(s.inMuteR);
    Route<Sample> r;
    r.a = s.swapInputs ? in[1] : in[0];
    r.b = s.swapInputs ? in[0] : in[1];
    r.phaseA = s.swapInputs ? phaseR : phaseL;
    r.gainA = s.swapInputs ? gainR : gainL;
    r.phaseB = s.swapInputs ? phaseL : phaseR;
    r.gainB = s.swapInputs ? gainL : gainR;
    r.sum = s.swapOutputs ? out[1] : out[0];
    r.diff = s.swapOutputs ? out[0] : out[1];
    r.factorSum = (Sample(s.outGainA) * Sample(s.outMuteA)) * Sample(s.outPhaseA);
    r.factorDiff = (Sample(s.outGainB) * Sample(s.outMuteB)) * Sample(s.outPhaseB);
    return r;
}

// Runs `matrix` (two incoming samples to the sum and the difference) over the block, four samples
// per step: all reads of a step precede its writes, which keeps in-place buffers right and lets
// the compiler put the step in vector registers. Everything comes by value, so no store through
// an output pointer can change a factor or a pointer.
template <typename Sample, typename Matrix>
inline void runPass(const Sample* const a, const Sample* const b, Sample* const sum,
                    Sample* const diff, const int32 numSamples, const Matrix matrix)
{
    int32 k = 0;
    for (; k + 4 <= numSamples; k += 4)
    {
        Sample s0, s1, s2, s3, d0, d1, d2, d3;
        matrix(a[k], b[k], s0, d0);
        matrix(a[k + 1], b[k + 1], s1, d1);
        matrix(a[k + 2], b[k + 2], s2, d2);
        matrix(a[k + 3], b[k + 3], s3, d3);
        sum[k] = s0;
        sum[k + 1] = s1;
        sum[k + 2] = s2;
        sum[k + 3] = s3;
        diff[k] = d0;
        diff[k + 1] = d1;
        diff[k + 2] = d2;
        diff[k + 3] = d3;
    }
    for (; k < numSamples; ++k)
    {
        Sample s, d;
        matrix(a[k], b[k], s, d);
        sum[k] = s;
        diff[k] = d;
    }
}

// The decoder's scale is 1, and a sum or difference times 1 is that very value in every
// floating-point mode (a result of arithmetic is never a signalling NaN, nor a denormal under
// flush-to-zero), so only the encoder multiplies by its 0.5.
template <typename Sample, bool halve> void stereoPass(const Route<Sample> r, int32 numSamples)
{
    auto matrix = [r](Sample x0, Sample x1, Sample& sum, Sample& diff)
    {
        const Sample u0 = (x0 * r.phaseA) * r.gainA;
        const Sample u1 = (x1 * r.phaseB) * r.gainB;
        sum = u0 + u1;
        diff = u0 - u1;
        if (halve)
        {
            sum = sum * Sample(0.5);
            diff = diff * Sample(0.5);
        }
        sum = r.factorSum * sum;
        diff = r.factorDiff * diff;
    };
    runPass(r.a, r.b, r.sum, r.diff, numSamples, matrix);
}

// Inline's passes fused. The decoding pass reads what the encoding pass leaves on channels 0
// and 1 (mid and side, or side and mid when the encoding pass swaps its outputs). Its incoming
// factors are 1, so its products (x * 1) * (1 * 1) and its scale are identities on those
// results, as above, and only its sum, difference and outgoing factors remain.
template <typename Sample, bool midFirst>
void inlinePass(const Route<Sample> first, Sample* const sum, Sample* const diff,
                const Sample factorSum, const Sample factorDiff, int32 numSamples)
{
    auto matrix = [first, factorSum, factorDiff](Sample x0, Sample x1, Sample& s, Sample& d)
    {
        const Sample u0 = (x0 * first.phaseA) * first.gainA;
        const Sample u1 = (x1 * first.phaseB) * first.gainB;
        const Sample mid = first.factorSum * ((u0 + u1) * Sample(0.5));
        const Sample side = first.factorDiff * ((u0 - u1) * Sample(0.5));
        const Sample c0 = midFirst ? mid : side;
        const Sample c1 = midFirst ? side : mid;
        s = factorSum * (c0 + c1);
        d = factorDiff * (c0 - c1);
    };
    runPass(first.a, first.b, sum, diff, numSamples, matrix);
}

template <typename Sample>
void copyThrough(Sample** in, Sample** out, int32 numChannels, int32 numSamples)
{
    for (int32 c = 0; c < numChannels; ++c)
    {
        if (out[c] != in[c])
        {
            std::memcpy(out[c], in[c], sizeof(Sample) * static_cast<size_t>(numSamples));
        }
    }
}

template <typename Sample>
void matrix(Sample** in, Sample** out, int32 numChannels, int32 numSamples, int32 direction,
            const StageSettings& settings)
{
    if (numSamples <= 0)
    {
        return;
    }
    if (numChannels != 2)
    {
        copyThrough(in, out, numChannels, numSamples);
        return;
    }
    const Route<Sample> route = makeRoute(in, out, settings);
    if (direction == kEncoder)
    {
        stereoPass<Sample, true>(route, numSamples);
    }
    else
    {
        stereoPass<Sample, false>(route, numSamples);
    }
}

template <typename Sample>
void inlinePasses(Sample** in, Sample** out, int32 numChannels, int32 numSamples,
                  const StageSettings& encode, const StageSettings& decode)
{
    if (numSamples <= 0)
    {
        return;
    }
    if (numChannels != 2)
    {
        copyThrough(in, out, numChannels, numSamples);
        return;
    }
    const Route<Sample> first = makeRoute(in, out, encode);
    Sample* const sum = decode.swapOutputs ? out[1] : out[0];
    Sample* const diff = decode.swapOutputs ? out[0] : out[1];
    const Sample factorSum =
        (Sample(decode.outGainA) * Sample(decode.outMuteA)) * Sample(decode.outPhaseA);
    const Sample factorDiff =
        (Sample(decode.outGainB) * Sample(decode.outMuteB)) * Sample(decode.outPhaseB);
    if (encode.swapOutputs)
    {
        inlinePass<Sample, false>(first, sum, diff, factorSum, factorDiff, numSamples);
    }
    else
    {
        inlinePass<Sample, true>(first, sum, diff, factorSum, factorDiff, numSamples);
    }
}

} // namespace

void applyMatrix(Sample32** inputs, Sample32** outputs, int32 numChannels, int32 numSamples,
                 int32 direction, const StageSettings& settings)
{
    matrix(inputs, outputs, numChannels, numSamples, direction, settings);
}

void applyMatrix(Sample64** inputs, Sample64** outputs, int32 numChannels, int32 numSamples,
                 int32 direction, const StageSettings& settings)
{
    matrix(inputs, outputs, numChannels, numSamples, direction, settings);
}

void applyInline(Sample32** inputs, Sample32** outputs, int32 numChannels, int32 numSamples,
                 const StageSettings& encode, const StageSettings& decode)
{
    inlinePasses(inputs, outputs, numChannels, numSamples, encode, decode);
}

void applyInline(Sample64** inputs, Sample64** outputs, int32 numChannels, int32 numSamples,
                 const StageSettings& encode, const StageSettings& decode)
{
    inlinePasses(inputs, outputs, numChannels, numSamples, encode, decode);
}

} // namespace Vst
} // namespace Steinberg
