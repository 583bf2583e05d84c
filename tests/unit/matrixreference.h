// A plain scalar model of the matrix, written from its formulas sample by sample, for the
// tests to compare the processor with bit for bit.
#pragma once

#include "indicators.h"
#include "processorstate.h"
#include "vornmatrix.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace reference
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// One pass: two channels through the matrix, any other count copied.
template <typename Sample>
void pass(Sample** in, Sample** out, int32 numChannels, int32 numSamples, int32 direction,
          const StageSettings& s)
{
    if (numChannels != 2)
    {
        for (int32 c = 0; c < numChannels; ++c)
        {
            for (int32 k = 0; out[c] != in[c] && k < numSamples; ++k)
            {
                out[c][k] = in[c][k];
            }
        }
        return;
    }
    const Sample scale = direction == kEncoder ? Sample(0.5) : Sample(1.0);
    Sample* sumTo = s.swapOutputs ? out[1] : out[0];
    Sample* diffTo = s.swapOutputs ? out[0] : out[1];
    for (int32 k = 0; k < numSamples; ++k)
    {
        const Sample x0 = in[0][k];
        const Sample x1 = in[1][k];
        Sample u0 = (x0 * Sample(s.inPhaseL)) * (Sample(s.inMuteL) * Sample(s.inGainL));
        Sample u1 = (x1 * Sample(s.inPhaseR)) * (Sample(s.inGainR) * Sample(s.inMuteR));
        if (s.swapInputs)
        {
            std::swap(u0, u1);
        }
        const Sample sum = (u0 + u1) * scale;
        const Sample diff = (u0 - u1) * scale;
        sumTo[k] = ((Sample(s.outGainA) * Sample(s.outMuteA)) * Sample(s.outPhaseA)) * sum;
        diffTo[k] = ((Sample(s.outGainB) * Sample(s.outMuteB)) * Sample(s.outPhaseB)) * diff;
    }
}

// The linear factor the processor plays for a stored decibel value: clamped to -24 to +12 dB,
// NaN as -24.
inline float gain(float db)
{
    const float clamped = std::isnan(db) ? -24.f : db < -24.f ? -24.f : db > 12.f ? 12.f : db;
    return powf(10.f, clamped * 0.05f);
}

// The records of the matrix step for the processor fields a saved state holds.
struct Records
{
    StageSettings first;
    StageSettings second; // Inline only
};

inline Records records(const ProcessorState& state)
{
    auto mute = [&](ParamID id) { return state.switchValue(id) > 0 ? 0.f : 1.f; };
    auto phase = [&](ParamID id) { return state.switchValue(id) > 0 ? -1.f : 1.f; };
    auto on = [&](ParamID id) { return state.switchValue(id) > 0; };
    Records r;
    r.first.inGainL = gain(state.gain(kIn1Id));
    r.first.inGainR = gain(state.gain(kIn2Id));
    r.first.inMuteL = mute(kMuteIn1Id);
    r.first.inMuteR = mute(kMuteIn2Id);
    r.first.inPhaseL = phase(kPhaseIn1Id);
    r.first.inPhaseR = phase(kPhaseIn2Id);
    r.first.swapInputs = on(kSwapInId);
    StageSettings& out = state.mode == kInline ? r.second : r.first;
    out.outGainA = gain(state.gain(kOut1Id));
    out.outGainB = gain(state.gain(kOut2Id));
    out.outMuteA = mute(kMuteOut1Id);
    out.outMuteB = mute(kMuteOut2Id);
    out.outPhaseA = phase(kPhaseOut1Id);
    out.outPhaseB = phase(kPhaseOut2Id);
    out.swapOutputs = on(kSwapOutId);
    if (state.mode == kInline)
    {
        r.first.outGainA = gain(state.gain(kConv1Id));
        r.first.outGainB = gain(state.gain(kConv2Id));
        r.first.outMuteA = mute(kMuteConv1Id);
        r.first.outMuteB = mute(kMuteConv2Id);
        r.first.outPhaseA = phase(kPhaseConv1Id);
        r.first.outPhaseB = phase(kPhaseConv2Id);
        r.first.swapOutputs = on(kSwapConvId);
    }
    return r;
}

// The matrix step: one pass, or Inline's encoding pass and then its decoding pass in place.
template <typename Sample>
void block(const ProcessorState& state, Sample** in, Sample** out, int32 numChannels,
           int32 numSamples)
{
    const Records r = records(state);
    if (state.mode == kInline)
    {
        pass(in, out, numChannels, numSamples, kEncoder, r.first);
        pass(out, out, numChannels, numSamples, kDecoder, r.second);
    }
    else
    {
        pass(in, out, numChannels, numSamples, state.mode, r.first);
    }
}

// The same bits, or NaN on both sides: a NaN's payload and sign are the arithmetic's business.
template <typename Sample> bool sameSample(Sample a, Sample b)
{
    if (std::isnan(a) || std::isnan(b))
    {
        return std::isnan(a) && std::isnan(b);
    }
    return std::memcmp(&a, &b, sizeof(Sample)) == 0;
}

constexpr int32 kGuard = 8;
constexpr double kGuardValue = 12345.0;

// Channels with guard samples before and after, the content of a block and its pointers.
template <typename Sample> struct Channels
{
    Channels(int32 numChannels, int32 numSamples)
        : samples(numSamples), storage(static_cast<size_t>(numChannels))
    {
        for (auto& channel : storage)
        {
            channel.assign(static_cast<size_t>(numSamples + 2 * kGuard), Sample(kGuardValue));
            pointers.push_back(channel.data() + kGuard);
        }
    }

    // A copy of the content with its own pointers.
    Channels(const Channels& other) : samples(other.samples), storage(other.storage)
    {
        for (auto& channel : storage)
        {
            pointers.push_back(channel.data() + kGuard);
        }
    }
    Channels& operator=(const Channels&) = delete;

    Sample** data() { return pointers.data(); }

    bool guardsIntact() const
    {
        for (const auto& channel : storage)
        {
            for (int32 g = 0; g < kGuard; ++g)
            {
                if (channel[static_cast<size_t>(g)] != Sample(kGuardValue) ||
                    channel[static_cast<size_t>(samples + kGuard + g)] != Sample(kGuardValue))
                {
                    return false;
                }
            }
        }
        return true;
    }

    int32 samples;
    std::vector<std::vector<Sample>> storage;
    std::vector<Sample*> pointers;
};

} // namespace reference
