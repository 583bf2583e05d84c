// The audio processor: arrangements, set-up and the per-block process call.
#pragma once

#include "ivstevents.h"
#include "ivstparameterchanges.h"
#include "ivstprocesscontext.h"
#include "vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// Sets out the binary contract by which a host prepares an audio processor and then drives it
// block by block. While the processor is inactive, the host settles bus arrangements, asks about
// the sample size and passes a ProcessSetup to setupProcessing; setProcessing and process then run
// on the audio thread. ProcessData gathers one block's buffers, parameter queues, events and
// timing by pointer. The enums name values carried in plain int32 fields, and the assertions stop
// the build if a record's layout drifts.
enum ProcessModes : int32
{
    kRealtime = 0,
    kPrefetch = 1,
    kOffline = 2
};

enum SymbolicSampleSizes : int32
{
    kSample32 = 0,
    kSample64 = 1
};

static constexpr uint32 kNoTail = 0;
// This is the largest uint32, so test for it before doing arithmetic on a tail length: adding 1
// wraps to 0, which reads as kNoTail.
static constexpr uint32 kInfiniteTail = 0xFFFFFFFF;

struct ProcessSetup
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    // Three int32 fields end at byte 12, and the double's 8-byte alignment moves this one to 16,
    // leaving four bytes of padding.
    SampleRate sampleRate;
};
static_assert(sizeof(ProcessSetup) == 24, "ProcessSetup size");
static_assert(offsetof(ProcessSetup, processMode) == 0, "ProcessSetup::processMode");
static_assert(offsetof(ProcessSetup, symbolicSampleSize) == 4, "ProcessSetup::symbolicSampleSize");
static_assert(offsetof(ProcessSetup, maxSamplesPerBlock) == 8, "ProcessSetup::maxSamplesPerBlock");
static_assert(offsetof(ProcessSetup, sampleRate) == 16, "ProcessSetup::sampleRate");

struct AudioBusBuffers
{
    int32 numChannels;
    // Build masks from a 64-bit one, since shifting a plain int fails for high channel numbers. A
    // stereo bus with both channels silent has 0x3.
    uint64 silenceFlags; // bit n set: channel n is silent
    // Both pointers occupy offset 16, so nothing in this record tells which one is live.
    // symbolicSampleSize decides: kSample32 means channelBuffers32, kSample64 means
    // channelBuffers64, and the wrong choice misreads the samples.
    union
    {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};
static_assert(sizeof(AudioBusBuffers) == 24, "AudioBusBuffers size");
static_assert(offsetof(AudioBusBuffers, numChannels) == 0, "AudioBusBuffers::numChannels");
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8, "AudioBusBuffers::silenceFlags");
static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16, "AudioBusBuffers::channelBuffers");

struct ProcessData
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples; // 0 on a parameter flush
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};
// Five int32 fields take 20 bytes, padding brings that to 24, and seven 8-byte pointers end at 80.
// The figures hold only with 64-bit pointers, so a 32-bit build stops here.
static_assert(sizeof(ProcessData) == 80, "ProcessData size");
static_assert(offsetof(ProcessData, processMode) == 0, "ProcessData::processMode");
static_assert(offsetof(ProcessData, symbolicSampleSize) == 4, "ProcessData::symbolicSampleSize");
static_assert(offsetof(ProcessData, numSamples) == 8, "ProcessData::numSamples");
static_assert(offsetof(ProcessData, numInputs) == 12, "ProcessData::numInputs");
static_assert(offsetof(ProcessData, numOutputs) == 16, "ProcessData::numOutputs");
static_assert(offsetof(ProcessData, inputs) == 24, "ProcessData::inputs");
static_assert(offsetof(ProcessData, outputs) == 32, "ProcessData::outputs");
static_assert(offsetof(ProcessData, inputParameterChanges) == 40,
              "ProcessData::inputParameterChanges");
static_assert(offsetof(ProcessData, outputParameterChanges) == 48,
              "ProcessData::outputParameterChanges");
static_assert(offsetof(ProcessData, inputEvents) == 56, "ProcessData::inputEvents");
static_assert(offsetof(ProcessData, outputEvents) == 64, "ProcessData::outputEvents");
static_assert(offsetof(ProcessData, processContext) == 72, "ProcessData::processContext");

// Set-up calls: UI thread while inactive. setProcessing and process: audio thread.
class IAudioProcessor : public FUnknown
{
public:
    // Each array holds one speaker mask per bus, with its length given by the count beside it.
    // Declaration order fixes the vtable slots, so reordering or inserting methods breaks binaries
    // built against this interface.
    virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts) = 0;
    virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index,
                                                 SpeakerArrangement& arr) = 0;
    virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 PLUGIN_API getLatencySamples() = 0;
    virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
    virtual tresult PLUGIN_API process(ProcessData& data) = 0; // audio thread
    virtual uint32 PLUGIN_API getTailSamples() = 0;

    DECLARE_INTERFACE_IID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

// Which parts of the process context the processor needs. Between initialize and setActive.
class IProcessContextRequirements : public FUnknown
{
public:
    // Requirements are combined with OR: tempo plus transport state is 0x40 | 0x400 = 0x440. These
    // bits don't line up with ProcessContext::StatesAndFlags, where bit 10 means a valid tempo, so
    // the two masks can't be interchanged.
    enum Flags : uint32
    {
        kNeedSystemTime = 1 << 0,
        kNeedContinousTimeSamples = 1 << 1,
        kNeedProjectTimeMusic = 1 << 2,
        kNeedBarPositionMusic = 1 << 3,
        kNeedCycleMusic = 1 << 4,
        kNeedSamplesToNextClock = 1 << 5,
        kNeedTempo = 1 << 6,
        kNeedTimeSignature = 1 << 7,
        kNeedChord = 1 << 8,
        kNeedFrameRate = 1 << 9,
        kNeedTransportState = 1 << 10
    };

    virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;

    DECLARE_INTERFACE_IID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
};

} // namespace Vst
} // namespace Steinberg
