// Wiring a host's audio buffers into a process call, for either sample type.
#pragma once

#include "vst/ivstaudioprocessor.h"

namespace vst3host
{

template <typename Sample> constexpr Steinberg::int32 symbolicSampleSizeOf()
{
    static_assert(sizeof(Sample) == 4 || sizeof(Sample) == 8, "32-bit or 64-bit samples");
    return sizeof(Sample) == 8 ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32;
}

// Points a bus at `numChannels` channel buffers; no channel is flagged silent.
template <typename Sample>
void setChannels(Steinberg::Vst::AudioBusBuffers& bus, Sample** channels,
                 Steinberg::int32 numChannels)
{
    bus.numChannels = numChannels;
    bus.silenceFlags = 0;
    if constexpr (sizeof(Sample) == 8)
    {
        bus.channelBuffers64 = channels;
    }
    else
    {
        bus.channelBuffers32 = channels;
    }
}

// A block of `numSamples` on one input and one output bus.
template <typename Sample>
void setMainBuses(Steinberg::Vst::ProcessData& data, Steinberg::Vst::AudioBusBuffers& in,
                  Steinberg::Vst::AudioBusBuffers& out, Steinberg::int32 numSamples)
{
    data.symbolicSampleSize = symbolicSampleSizeOf<Sample>();
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
}

} // namespace vst3host
