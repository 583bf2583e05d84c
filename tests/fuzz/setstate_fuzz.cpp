// setState on arbitrary bytes, whole or in short reads: fewer than 96 bytes change nothing;
// 96 or more are decoded by the state's rules, read no further, and play finite audio.
#include "host/audiobus.h"
#include "host/memorystream.h"
#include "vornprocessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr size_t kStateSize = 96;

void require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

std::vector<uint8> stateOf(VornProcessor& processor)
{
    auto stream = vst3host::MemoryStream::make();
    require(processor.getState(stream.get()) == kResultOk);
    return stream->bytes();
}

uint32 wordAt(const uint8_t* data, size_t index)
{
    uint32 value = 0;
    for (int i = 3; i >= 0; --i)
    {
        value = (value << 8) | data[4 * index + size_t(i)];
    }
    return value;
}

// What getState writes back after setState took these 96 bytes.
std::vector<uint8> decoded(const uint8_t* data)
{
    std::vector<uint8> bytes(data, data + kStateSize);
    auto put = [&](size_t index, uint32 value)
    {
        for (int i = 0; i < 4; ++i)
        {
            bytes[4 * index + size_t(i)] = uint8(value >> (8 * i));
        }
    };
    for (size_t index = 0; index < 24; ++index)
    {
        const int32 value = int32(wordAt(data, index));
        if (index == 0 || (index >= 8 && index <= 22)) // bypass and the switches
        {
            put(index, value > 0 ? 1 : 0);
        }
        else if (index == 1) // mode
        {
            put(index, value == 0 ? 0 : value == 1 ? 1 : 2);
        }
    }
    return bytes;
}

// A known state away from the defaults, so a change shows.
std::vector<uint8> startingState()
{
    std::vector<uint8> bytes(kStateSize, 0);
    bytes[0] = 1;        // bypass
    bytes[4] = 1;        // Decoder
    bytes[8 + 2] = 0x40; // In 1 at -3 dB
    bytes[8 + 3] = 0xC0;
    bytes[4 * 21] = 1; // swap Out
    bytes[4 * 23] = 2; // program 2
    return bytes;
}

template <typename Sample> void playsFinite(VornProcessor& processor)
{
    Sample left[5] = {1, -1, Sample(0.5), 0, Sample(-0.25)};
    Sample right[5] = {-1, 1, Sample(0.75), Sample(1e-3), 0};
    Sample out0[5] = {}, out1[5] = {};
    Sample* in[2] = {left, right};
    Sample* out[2] = {out0, out1};
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    vst3host::setChannels(inBus, in, 2);
    vst3host::setChannels(outBus, out, 2);
    ProcessData data{};
    vst3host::setMainBuses<Sample>(data, inBus, outBus, 5);
    require(processor.process(data) == kResultOk);
    for (int k = 0; k < 5; ++k)
    {
        // At most +12 dB in each of three stages on a sum of two full-scale samples.
        require(std::isfinite(out0[k]) && std::fabs(out0[k]) < 200);
        require(std::isfinite(out1[k]) && std::fabs(out1[k]) < 200);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Whole reads, then reads that hand over a few bytes at a time as some hosts' streams do.
    for (int32 readLimit : {0, int32(1 + size % 7)})
    {
        auto processor = IPtr<VornProcessor>::adopt(new VornProcessor);
        const std::vector<uint8> start = startingState();
        {
            auto stream = vst3host::MemoryStream::make(start);
            require(processor->setState(stream.get()) == kResultOk);
        }
        auto stream = vst3host::MemoryStream::make(std::vector<uint8>(data, data + size));
        stream->readLimit = readLimit;
        const bool whole = size >= kStateSize && (readLimit == 0 || readLimit >= 4);
        const tresult result = processor->setState(stream.get());
        if (whole)
        {
            require(result == kResultOk);
            require(stream->position() == int64(kStateSize));
            require(stateOf(*processor) == decoded(data));
        }
        else
        {
            require(result == kResultFalse);
            require(stateOf(*processor) == start);
        }
        playsFinite<float>(*processor);
        playsFinite<double>(*processor);
    }
    return 0;
}
