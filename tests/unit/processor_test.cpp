// process(): the parameter intake, the indicator pushes, silence and bypass, buffers that do
// not match, and the rendered audio against the scalar reference.
#include "host/audiobus.h"
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "matrixreference.h"
#include "vornids.h"
#include "vornprocessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using reference::Channels;
using vst3host::MemoryStream;
using vst3host::ParameterChanges;

namespace
{

// An input queue that answers what the case sets and notes which points were fetched.
class FakeQueue final : public vst3host::HostObject<FakeQueue, IParamValueQueue>
{
public:
    FakeQueue(ParamID id, std::vector<ParamValue> values) : id(id), values(std::move(values)) {}

    ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(values.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override
    {
        // The index is noted before the checks, so refused and out-of-range fetches show up in the
        // list as well. The "getPoint fails" case depends on this to see that a fetch was tried.
        fetched.push_back(index);
        if (failGetPoint || index < 0 || index >= getPointCount())
        {
            return kResultFalse;
        }
        // Using the index as the offset gives the points rising offsets, the order in which a VST
        // 3 queue must hold them.
        sampleOffset = index;
        value = values[static_cast<size_t>(index)];
        return kResultOk;
    }
    // The processor is meant to read input queues and not to write to them, so adding a point is
    // refused here, and adding a queue is refused in FakeChanges.
    tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return kResultFalse; }

    ParamID id;
    std::vector<ParamValue> values;
    // A case sets this after construction. getPoint() then fails even for a valid index while
    // getPointCount() still reports the points.
    bool failGetPoint = false;
    // Holds the indices in call order, repeats included, so a test can compare the exact sequence
    // of fetches.
    std::vector<int32> fetched;
};

// Input changes made of fake queues; a null entry stands for a queue the host cannot give.
class FakeChanges final : public vst3host::HostObject<FakeChanges, IParameterChanges>
{
public:
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues.size()); }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        // The pointer is lent without an added reference, since the list entry keeps the queue
        // alive. An index out of range and a null entry both come back as nullptr, so the caller
        // sees no difference between them.
        return index >= 0 && index < getParameterCount() ? queues[static_cast<size_t>(index)].get()
                                                         : nullptr;
    }
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID&, int32&) override
    {
        return nullptr;
    }

    std::vector<IPtr<FakeQueue>> queues;
};

IPtr<VornProcessor> makeProcessor()
{
    // A new VST 3 object already holds one reference. adopt() takes that one over instead of
    // adding another, which would leave the processor undeleted at the end of the test.
    return IPtr<VornProcessor>::adopt(new VornProcessor);
}

// Takes a snapshot through getState(), so tests see the settings without reaching into the
// processor. EXPECT is used here because the ASSERT macros of GoogleTest need a function that
// returns void.
std::vector<uint8> stateBytes(VornProcessor& processor)
{
    auto stream = MemoryStream::make();
    EXPECT_EQ(kResultOk, processor.getState(stream.get()));
    return stream->bytes();
}

// Sends the saved bytes through ProcessorState::read(), so what a test sees has passed both the
// writing and the reading of the state. A failed read is reported, but the state is still
// returned.
ProcessorState fieldsOf(VornProcessor& processor)
{
    auto stream = MemoryStream::make(stateBytes(processor));
    ProcessorState state;
    EXPECT_TRUE(state.read(stream.get()));
    return state;
}

// Reads one setting from a snapshot. The settings lie in ID order as four-byte slots starting at
// kBypassId, so an ID two above it is found at byte 8. There is no bounds check: the ID must lie
// from kBypassId to kBankId and the snapshot must be complete.
uint32 slot(const std::vector<uint8>& bytes, ParamID id)
{
    uint32 value = 0;
    // Copying the bytes avoids an unaligned read and works for integer and float slots alike; the
    // caller compares the raw bits.
    std::memcpy(&value, bytes.data() + 4 * (id - kBypassId), 4);
    return value;
}

// Gives the bit pattern of a float so that gains can share the uint32 column of the case table
// with switches and modes.
uint32 bitsOf(float value)
{
    uint32 bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A call that brings only parameter changes, as a host's flush does.
tresult flush(VornProcessor& processor, IParameterChanges* in, IParameterChanges* out = nullptr)
{
    // Value-initialised, so the call has no buses and no samples, and process() has just the
    // parameter lists to work on.
    ProcessData data{};
    data.inputParameterChanges = in;
    data.outputParameterChanges = out;
    return processor.process(data);
}

IPtr<ParameterChanges> inputs(const std::vector<ParameterChanges::Change>& changes)
{
    return ParameterChanges::make(changes);
}

// Applies settings without an output list, so the indicator pushes they cause are not seen by the
// test. A failed ASSERT leaves this helper but not the test that called it.
void setParameters(VornProcessor& processor, const std::vector<ParameterChanges::Change>& changes)
{
    // The local pointer keeps the list alive until process() has returned.
    auto in = inputs(changes);
    ASSERT_EQ(kResultOk, flush(processor, in.get()));
}

// The indicator points written to an output list, in the order they were added.
struct Point
{
    ParamID id;
    int32 offset;
    double value;
    bool operator==(const Point& o) const
    {
        // Exact comparison of the values is fine here, because the expected codes are multiples of
        // 0.25 and have exact binary forms.
        return id == o.id && offset == o.offset && value == o.value;
    }
};

std::vector<Point> pointsOf(const ParameterChanges& out)
{
    std::vector<Point> points;
    for (const auto& record : out.records())
    {
        // The output list also records other kinds of events. These are dropped, so the counts and
        // comparisons in the tests concern written points alone.
        if (record.kind == ParameterChanges::Record::addPoint)
        {
            points.push_back({record.id, record.sampleOffset, record.value});
        }
    }
    return points;
}

// Builds the expected points of one push or part of one: IDs count up from cModeIn1, one for each
// code, all at offset 0. The codes must therefore follow the order of the indicator IDs. The third
// code belongs to cModeOut1, for example, which the refusal test relies on.
std::vector<Point> indicatorPoints(std::initializer_list<double> codes)
{
    std::vector<Point> points;
    ParamID id = cModeIn1;
    for (double code : codes)
    {
        points.push_back({id++, 0, code});
    }
    return points;
}

// A block on the first bus of each direction, with guard samples around every channel.
template <typename Sample> struct Block
{
    // Sets up a complete process call. The data member refers to the bus members, and the buses to
    // the channel lists, so a test can change these after construction and the processor sees it.
    // For the same reason a Block must not be copied or moved.
    Block(int32 numChannels, int32 numSamples, bool inPlace)
        : input(numChannels, numSamples), output(numChannels, numSamples), inPlace(inPlace)
    {
        for (int32 c = 0; c < numChannels; ++c)
        {
            for (int32 k = 0; k < numSamples; ++k)
            {
                // The values differ between channels and between neighbouring samples, so mixed-up
                // channels or shifted samples show. Channel 1, sample 2 gets 0.25 * 2 + 0.0625 * 2
                // = 0.625. These values are exact in float and never zero.
                input.pointers[size_t(c)][k] = Sample(0.25 * (c + 1) + 0.0625 * (k % 4));
                // A value the input pattern cannot produce, so samples the processor left alone
                // can be told from written ones.
                output.pointers[size_t(c)][k] = Sample(-7);
            }
        }
        vst3host::setChannels(inBus, input.data(), numChannels);
        // In place, both buses get the same channel list, so writing the output overwrites the
        // input. Tests that need the input afterwards must copy it before process().
        vst3host::setChannels(outBus, inPlace ? input.data() : output.data(), numChannels);
        outBus.silenceFlags = 0xDEAD; // the processor must write them
        vst3host::setMainBuses<Sample>(data, inBus, outBus, numSamples);
    }

    // In-place results land in the input buffers. The separate output then keeps its fill value
    // and must not be checked.
    Channels<Sample>& result() { return inPlace ? input : output; }

    Channels<Sample> input;
    Channels<Sample> output;
    bool inPlace;
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    ProcessData data{};
};

template <typename Sample> bool allZero(const Channels<Sample>& channels)
{
    for (const Sample* channel : channels.pointers)
    {
        for (int32 k = 0; k < channels.samples; ++k)
        {
            // Negative zero compares equal to zero, so the sign bit is tested as well: silence has
            // to be written as positive zero.
            if (channel[k] != Sample(0) || std::signbit(channel[k]))
            {
                return false;
            }
        }
    }
    // Zeros written past the end of a channel would look right in the samples themselves; the
    // guards catch them.
    return channels.guardsIntact();
}

template <typename Sample> bool sameContent(const Channels<Sample>& a, const Channels<Sample>& b)
{
    // Compares the stored samples and not the pointer lists, which differ between two objects even
    // when their content is equal.
    return a.storage == b.storage;
}

} // namespace

// The cases pin the exact edges. Switches turn on strictly above 0.5, so 0.5 itself gives 0. The
// mode changes at 0.5 inclusive, and Inline needs exactly 1.0. The bank works like four equal
// steps with the top one closed: 2/3 * 4 = 2.67 gives 2, and 1.0 would give 4 but is held at 3.
TEST(Intake, ValuesAtTheirThresholds)
{
    // These are the doubles right next to 0.5, so a comparison that is inclusive on the wrong side
    // fails its case.
    const double below = std::nextafter(0.5, 0.0);
    const double above = std::nextafter(0.5, 1.0);
    struct Case
    {
        ParamID id;
        ParamValue before; // sets the field away from the expected value first
        ParamValue value;
        // Gains are stored as float decibels, linear from -24 to 12: a value of 0.5 gives -24 + 36
        // * 0.5 = -6, and 2/3 gives 0. The slot must hold exactly the bits of the rounded float.
        uint32 bits; // of the state slot afterwards
    } cases[] = {
        {kBypassId, 1.0, 0.5, 0},
        {kBypassId, 0.0, above, 1},
        {kMuteConv2Id, 1.0, 0.5, 0},
        {kMuteConv2Id, 0.0, above, 1},
        {kPhaseIn1Id, 1.0, 0.0, 0},
        {kSwapConvId, 0.0, 1.0, 1},
        {kModeId, 1.0, below, kEncoder},
        {kModeId, 0.0, 0.5, kDecoder},
        {kModeId, 0.0, std::nextafter(1.0, 0.0), kDecoder},
        {kModeId, 0.0, 1.0, kInline},
        {kIn1Id, 1.0, 0.0, bitsOf(-24.f)},
        {kOut2Id, 1.0, 0.5, bitsOf(-6.f)},
        {kConv1Id, 1.0, 2.0 / 3.0, bitsOf(0.f)},
        {kConv2Id, 0.0, 1.0, bitsOf(12.f)},
        {kBankId, 1.0, 0.0, 0},
        {kBankId, 1.0, std::nextafter(0.25, 0.0), 0},
        {kBankId, 0.0, 0.25, 1},
        {kBankId, 0.0, 1.0 / 3.0, 1},
        {kBankId, 0.0, 0.5, 2},
        {kBankId, 0.0, 2.0 / 3.0, 2},
        {kBankId, 0.0, 0.75, 3},
        {kBankId, 0.0, 1.0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " value " << c.value);
        auto processor = makeProcessor();
        setParameters(*processor, {{c.id, {{0, c.before}}}});
        // Proves that the first value moved the slot away from the expected one. Without this, a
        // processor that ignored the second value could still pass.
        ASSERT_NE(c.bits, slot(stateBytes(*processor), c.id));
        setParameters(*processor, {{c.id, {{0, c.value}}}});
        EXPECT_EQ(c.bits, slot(stateBytes(*processor), c.id));
    }
}

TEST(Intake, OnlyTheLastPointOfAQueueIsFetched)
{
    auto processor = makeProcessor();
    // A new processor starts in Inline, which is also what the last point selects, so the mode is
    // moved to Encoder first to make the change visible.
    setParameters(*processor, {{kModeId, {{0, 0.0}}}});
    auto in = FakeChanges::make();
    // The three points stand for Encoder, Decoder and Inline in turn, so the resulting mode tells
    // which point was used.
    in->queues.push_back(FakeQueue::make(kModeId, std::vector<ParamValue>{0.2, 0.6, 1.0}));
    ASSERT_EQ(kResultOk, flush(*processor, in.get()));
    // One fetch with index 2 is expected. Fetching the earlier points and discarding them would
    // fail here, although the mode would be right.
    EXPECT_EQ(std::vector<int32>{2}, in->queues[0]->fetched);
    EXPECT_EQ(kInline, fieldsOf(*processor).mode);
}

// Queues that must change nothing; the queue after them is still taken.
TEST(Intake, QueuesThatChangeNothing)
{
    struct Case
    {
        const char* label;
        ParamID id;
        std::vector<ParamValue> values;
        bool failGetPoint;
        bool nullQueue;
        // Whether getPoint() is expected to be called at all. This holds just for the queue whose
        // fetch fails; the others must be dismissed by their ID, their point count or the null
        // pointer.
        bool fetches;
    } cases[] = {
        {"indicator id", cModeConv2, {1.0}, false, false, false},
        {"id below the range", kBypassId - 1, {1.0}, false, false, false},
        {"id above the range", kBankId + 1, {1.0}, false, false, false},
        {"queue without points", kModeId, {}, false, false, false},
        {"getPoint fails", kModeId, {0.0}, true, false, true},
        {"no queue", kModeId, {0.0}, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto processor = makeProcessor();
        const auto before = stateBytes(*processor);
        auto in = FakeChanges::make();
        // The queue is built even for the null case, so that its fetch list can be checked at the
        // end; the null entry merely takes its place in the list.
        auto queue = FakeQueue::make(c.id, c.values);
        queue->failGetPoint = c.failGetPoint;
        in->queues.push_back(c.nullQueue ? IPtr<FakeQueue>() : queue);
        // Full In 1 gain serves as the marker: it shows up as 12 in the state if the loop went on
        // past the queue before it.
        in->queues.push_back(FakeQueue::make(kIn1Id, std::vector<ParamValue>{1.0}));
        auto out = ParameterChanges::make();
        ASSERT_EQ(kResultOk, flush(*processor, in.get(), out.get()));

        auto after = stateBytes(*processor);
        EXPECT_EQ(bitsOf(12.f), slot(after, kIn1Id)) << "the next queue was not taken";
        // Puts the old In 1 value back, at byte 8 as the third slot, so one comparison covers the
        // rest of the state.
        std::memcpy(after.data() + 8, before.data() + 8, 4); // the In 1 slot
        EXPECT_EQ(before, after);
        // A mode queue that yields no value must not cause an indicator push either.
        EXPECT_TRUE(pointsOf(*out).empty());
        EXPECT_EQ(c.fetches, !queue->fetched.empty());
    }
}

TEST(Intake, LaterValuesOverwriteEarlierOnes)
{
    auto processor = makeProcessor();
    // The same ID appears in two queues of one list. They are taken in list order, so the second
    // value of each pair stays: In 2 ends at 12 and bypass at 0.
    setParameters(*processor, {{kIn2Id, {{0, 0.0}}},
                               {kIn2Id, {{0, 1.0}}},
                               {kBypassId, {{0, 1.0}}},
                               {kBypassId, {{0, 0.0}}}});
    const ProcessorState state = fieldsOf(*processor);
    EXPECT_EQ(12.f, state.gain(kIn2Id));
    EXPECT_EQ(0, state.bypass);
}

// The six codes are three pairs, for In, Out and Conv. A swap exchanges the two codes of its own
// pair, so In goes from 0, 0.25 to 0.25, 0. In Encoder and Decoder both Conv codes are 1, so
// swapping Conv changes nothing there. Cases that set no mode count on a new processor starting in
// Inline.
TEST(Indicators, RowsAndExchanges)
{
    struct Case
    {
        const char* label;
        std::vector<ParameterChanges::Change> changes;
        // Each mode or swap value causes a push of six, so "Inline, every swap" yields 18 points.
        // The final push is the one that reflects the whole list, whatever the order of its
        // entries.
        std::vector<Point> last; // the last six points
    } cases[] = {
        {"Encoder", {{kModeId, {{0, 0.0}}}}, indicatorPoints({0, 0.25, 0.5, 0.75, 1, 1})},
        {"Decoder", {{kModeId, {{0, 0.5}}}}, indicatorPoints({0.5, 0.75, 0, 0.25, 1, 1})},
        {"Inline", {{kModeId, {{0, 1.0}}}}, indicatorPoints({0, 0.25, 0, 0.25, 0.5, 0.75})},
        {"Encoder, swap In",
         {{kModeId, {{0, 0.0}}}, {kSwapInId, {{0, 1.0}}}},
         indicatorPoints({0.25, 0, 0.5, 0.75, 1, 1})},
        {"Encoder, swap In and Out",
         {{kSwapInId, {{0, 1.0}}}, {kSwapOutId, {{0, 1.0}}}, {kModeId, {{0, 0.0}}}},
         indicatorPoints({0.25, 0, 0.75, 0.5, 1, 1})},
        {"Decoder, swap Conv shows nothing",
         {{kSwapConvId, {{0, 1.0}}}, {kModeId, {{0, 0.5}}}},
         indicatorPoints({0.5, 0.75, 0, 0.25, 1, 1})},
        {"Inline, every swap",
         {{kSwapInId, {{0, 1.0}}}, {kSwapOutId, {{0, 1.0}}}, {kSwapConvId, {{0, 1.0}}}},
         indicatorPoints({0.25, 0, 0.25, 0, 0.75, 0.5})},
        {"bypass plays no part",
         {{kBypassId, {{0, 1.0}}}, {kModeId, {{0, 0.0}}}},
         indicatorPoints({0, 0.25, 0.5, 0.75, 1, 1})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto processor = makeProcessor();
        auto in = ParameterChanges::make(c.changes);
        auto out = ParameterChanges::make();
        ASSERT_EQ(kResultOk, flush(*processor, in.get(), out.get()));
        const auto points = pointsOf(*out);
        // Must stop the test on failure: with fewer than six points, the iterator arithmetic below
        // would step before the start of the vector.
        ASSERT_GE(points.size(), 6u);
        EXPECT_EQ(c.last, std::vector<Point>(points.end() - 6, points.end()));
    }
}

TEST(Indicators, EveryModeOrSwapValueSendsItsOwnPush)
{
    struct Case
    {
        const char* label;
        std::vector<ParameterChanges::Change> changes;
        // A push follows from a mode or swap value arriving, not from it changing anything, so
        // sending the current mode again counts as one. Parameters that do not affect the
        // indicators count as none.
        size_t pushes;
    } cases[] = {
        {"the current mode again", {{kModeId, {{0, 1.0}}}}, 1},
        {"a swap that stays clear", {{kSwapOutId, {{0, 0.0}}}}, 1},
        {"mode, then swap", {{kModeId, {{0, 0.0}}}, {kSwapInId, {{0, 1.0}}}}, 2},
        {"gains, switches, bypass and program",
         {{kIn1Id, {{0, 0.1}}},
          {kConv2Id, {{0, 0.9}}},
          {kMuteIn1Id, {{0, 1.0}}},
          {kPhaseOut2Id, {{0, 1.0}}},
          {kBypassId, {{0, 1.0}}},
          {kBankId, {{0, 0.5}}}},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto processor = makeProcessor();
        auto in = ParameterChanges::make(c.changes);
        auto out = ParameterChanges::make();
        ASSERT_EQ(kResultOk, flush(*processor, in.get(), out.get()));
        EXPECT_EQ(6 * c.pushes, pointsOf(*out).size());
    }

    // Two pushes in order: the first before the swap arrived, the second after.
    auto processor = makeProcessor();
    auto in = inputs({{kModeId, {{0, 0.0}}}, {kSwapInId, {{0, 1.0}}}});
    auto out = ParameterChanges::make();
    ASSERT_EQ(kResultOk, flush(*processor, in.get(), out.get()));
    // Twelve points are expected, and the first six must still show the In pair as 0, 0.25.
    // Collecting the changes and pushing the final state twice would give the right count but fail
    // here.
    auto expected = indicatorPoints({0, 0.25, 0.5, 0.75, 1, 1});
    const auto second = indicatorPoints({0.25, 0, 0.5, 0.75, 1, 1});
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(expected, pointsOf(*out));
}

TEST(Indicators, RefusedOrMissingOutputs)
{
    auto processor = makeProcessor();
    auto in = inputs({{kModeId, {{0, 0.5}}}});
    auto out = ParameterChanges::make();
    // One refused indicator must neither end the push nor fail the call. The other five points are
    // still expected, in their usual order.
    out->refusedIds = {cModeOut1};
    ASSERT_EQ(kResultOk, flush(*processor, in.get(), out.get()));
    auto expected = indicatorPoints({0.5, 0.75, 0, 0.25, 1, 1});
    // Index 2 is the place of cModeOut1 in the row.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(expected, pointsOf(*out));

    // No output list at all: the value still arrives.
    auto again = inputs({{kModeId, {{0, 0.0}}}});
    ASSERT_EQ(kResultOk, flush(*processor, again.get(), nullptr));
    EXPECT_EQ(kEncoder, fieldsOf(*processor).mode);
}

// In the cases with one bus missing, the bus on the other side is still valid, so the processor
// has something it could wrongly write to. Parameters and indicator pushes must work as in a
// normal call.
TEST(Process, CallsWithoutBusesTakeTheChangesAndTouchNoBuffer)
{
    struct Case
    {
        const char* label;
        int32 numInputs;
        int32 numOutputs;
        bool nullArrays;
    } cases[] = {
        {"flush: no buses", 0, 0, true},
        {"no input bus", 0, 1, false},
        {"no output bus", 1, 0, false},
        {"bus counts without arrays", 1, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto processor = makeProcessor();
        Block<float> block(2, 8, false);
        const auto input = block.input.storage;
        const auto output = block.output.storage;
        auto in = inputs({{kModeId, {{0, 0.0}}}});
        auto out = ParameterChanges::make();
        // Overrides the counts the Block has set. The sample count stays at 8, so the missing
        // buses alone must keep the processor from touching audio.
        block.data.numInputs = c.numInputs;
        block.data.numOutputs = c.numOutputs;
        if (c.nullArrays)
        {
            block.data.inputs = nullptr;
            block.data.outputs = nullptr;
        }
        block.data.inputParameterChanges = in.get();
        block.data.outputParameterChanges = out.get();
        EXPECT_EQ(kResultOk, processor->process(block.data));
        EXPECT_EQ(kEncoder, fieldsOf(*processor).mode);
        EXPECT_EQ(6u, pointsOf(*out).size());
        EXPECT_EQ(input, block.input.storage);
        EXPECT_EQ(output, block.output.storage);
        // The marker from the Block must survive: without a bus on both sides, not even the
        // silence flags are written.
        EXPECT_EQ(0xDEADu, block.outBus.silenceFlags);
    }
}

// Every silence-flag pattern on the stereo bus: only a wholly silent input is answered with
// silence; a partly flagged one is rendered, its flagged channels holding zeros.
template <typename Sample> void checkSilenceFlags()
{
    // The bus has two channels, so bits above the lowest two say nothing about it. Pattern 4 and
    // ~3 set just such bits and do not count as silent, while 7 does.
    const uint64 patterns[] = {0, 1, 2, 3, 4, 5, 6, 7, ~uint64(0), ~uint64(3)};
    for (uint64 flags : patterns)
    {
        for (bool bypass : {false, true})
        {
            for (bool inPlace : {false, true})
            {
                SCOPED_TRACE(::testing::Message()
                             << "flags 0x" << std::hex << flags << std::dec
                             << (bypass ? ", bypass" : "") << (inPlace ? ", in place" : ""));
                auto processor = makeProcessor();
                // Encoder is chosen because a new processor in Inline returns its input unchanged,
                // which would make the matrix path look the same as bypass.
                setParameters(*processor,
                              {{kModeId, {{0, 0.0}}}, {kBypassId, {{0, bypass ? 1.0 : 0.0}}}});
                Block<Sample> block(2, 5, inPlace);
                for (int32 c = 0; c < 2; ++c)
                {
                    // A host that flags a channel also has to supply zeros in it, so the samples
                    // are made to agree with the flags.
                    if (flags & (uint64(1) << c))
                    {
                        for (int32 k = 0; k < 5; ++k)
                        {
                            block.input.pointers[size_t(c)][k] = 0;
                        }
                    }
                }
                block.inBus.silenceFlags = flags;
                // Copied before the call, because an in-place run overwrites these samples.
                const Channels<Sample> input = block.input;
                ASSERT_EQ(kResultOk, processor->process(block.data));

                const bool silent = (flags & 3) == 3;
                if (silent)
                {
                    // The flags are handed on whole, including bits beyond the channel count: 7
                    // comes back as 7, not 3.
                    EXPECT_EQ(flags, block.outBus.silenceFlags);
                    // In place, the buffers hold zeros already and must stay as they were, guards
                    // included. With separate buffers, the -7 fill has to be replaced by zeros.
                    EXPECT_TRUE(inPlace ? sameContent(input, block.input) : allZero(block.output));
                    continue;
                }
                // A partly flagged input must not pass its flags on, since the matrix mixes the
                // channels. With channel 0 silent and channel 1 not, both Encoder outputs carry
                // sound.
                EXPECT_EQ(0u, block.outBus.silenceFlags);
                Channels<Sample> expected(2, 5);
                if (bypass)
                {
                    expected.storage = input.storage;
                }
                else
                {
                    Channels<Sample> source = input;
                    reference::block(fieldsOf(*processor), source.data(), expected.data(), 2, 5);
                }
                EXPECT_TRUE(sameContent(expected, block.result()));
            }
        }
    }
}

TEST(Process, SilenceFlags32)
{
    checkSilenceFlags<float>();
}

TEST(Process, SilenceFlags64)
{
    checkSilenceFlags<double>();
}

TEST(Process, BypassPassesTheInputThrough)
{
    for (bool inPlace : {false, true})
    {
        SCOPED_TRACE(inPlace ? "in place" : "separate");
        auto processor = makeProcessor();
        // The mode and the In 1 gain, -24 + 36 * 0.2 = -16.8, would both change the samples if
        // bypass did not skip them.
        setParameters(*processor,
                      {{kBypassId, {{0, 1.0}}}, {kModeId, {{0, 0.0}}}, {kIn1Id, {{0, 0.2}}}});
        Block<double> block(2, 7, inPlace);
        const Channels<double> input = block.input;
        ASSERT_EQ(kResultOk, processor->process(block.data));
        EXPECT_TRUE(sameContent(input, block.result()));
        EXPECT_TRUE(sameContent(input, block.input));
        EXPECT_EQ(0u, block.outBus.silenceFlags);
    }
}

// Buses other than stereo: silence and bypass treat every channel; the matrix copies through.
TEST(Process, OtherChannelCounts)
{
    // The silent column holds just when every channel has its bit set. Six channels need 0x3F, so
    // 0x1F and 0x3E each miss one end. With 64 channels the mask fills the whole word, where
    // shifting a 64-bit one by the channel count would be undefined.
    struct Case
    {
        int32 channels;
        uint64 flags;
        bool silent;
    } cases[] = {
        {1, 1, true},
        {1, 0, false},
        {6, 0x3F, true},
        {6, 0x1F, false},
        {6, 0x3E, false},
        {64, ~uint64(0), true},
        {64, ~uint64(0) >> 1, false},
        {65, ~uint64(0), false}, // channel 64 cannot be flagged, so it may carry sound
        {0, ~uint64(0), false},  // no channel is no silent channel
    };
    for (const Case& c : cases)
    {
        for (bool bypass : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << c.channels << " channels, flags 0x" << std::hex
                                              << c.flags << (bypass ? ", bypass" : ""));
            auto processor = makeProcessor();
            setParameters(*processor,
                          {{kBypassId, {{0, bypass ? 1.0 : 0.0}}}, {kModeId, {{0, 0.0}}}});
            // The samples are left non-zero even where they are flagged. Zeros in the output
            // therefore show that the flags decide and that the samples are not inspected.
            Block<float> block(c.channels, 3, false);
            block.inBus.silenceFlags = c.flags;
            const Channels<float> input = block.input;
            ASSERT_EQ(kResultOk, processor->process(block.data));
            EXPECT_EQ(c.silent ? c.flags : 0, block.outBus.silenceFlags);
            // Without silence, the matrix run must equal the bypass run, although Encoder is set:
            // on a bus that is not stereo the channels pass through unmixed.
            EXPECT_TRUE(c.silent ? allZero(block.output) : sameContent(input, block.output));
        }
    }
}

// Blocks outside the contract: each is handled within the buffers it carries.
TEST(Process, BlocksThatDoNotMatch)
{
    for (bool bypass : {false, true})
    {
        for (uint64 flags : {uint64(0), uint64(3)})
        {
            SCOPED_TRACE(::testing::Message()
                         << (bypass ? "bypass" : "matrix") << ", flags " << flags);
            auto processor = makeProcessor();
            setParameters(*processor,
                          {{kBypassId, {{0, bypass ? 1.0 : 0.0}}}, {kModeId, {{0, 0.5}}}});

            // A 32-bit block after a 64-bit set-up, and the other way round.
            for (int32 setupSize : {kSample64, kSample32})
            {
                // Both block sizes follow each set-up, so one of the two always disagrees with it.
                // The results must follow the sample size the block itself declares.
                ProcessSetup setup{kRealtime, setupSize, 512, 48000.0};
                ASSERT_EQ(kResultOk, processor->setupProcessing(setup));
                Block<float> narrow(2, 5, false);
                narrow.inBus.silenceFlags = flags;
                ASSERT_EQ(kResultOk, processor->process(narrow.data));
                EXPECT_TRUE(narrow.output.guardsIntact());
                Block<double> wide(2, 5, false);
                wide.inBus.silenceFlags = flags;
                ASSERT_EQ(kResultOk, processor->process(wide.data));
                EXPECT_TRUE(wide.output.guardsIntact());
                if (flags == 3)
                {
                    EXPECT_TRUE(allZero(narrow.output));
                    EXPECT_TRUE(allZero(wide.output));
                }
                else if (bypass)
                {
                    EXPECT_TRUE(sameContent(narrow.input, narrow.output));
                    EXPECT_TRUE(sameContent(wide.input, wide.output));
                }
            }

            // Fewer output channels than input channels, and fewer input channels than output
            // channels: only the channels both carry are touched. The pointer arrays are exactly
            // as long as their counts, so a read beyond them is a heap overflow.
            for (int32 outChannels : {1, 3})
            {
                SCOPED_TRACE(::testing::Message() << "2 in, " << outChannels << " out");
                Channels<float> in(2, 4);
                Channels<float> out(outChannels, 4);
                for (int32 k = 0; k < 4; ++k)
                {
                    in.pointers[0][k] = 0.5f;
                    in.pointers[1][k] = 0.25f;
                }
                std::vector<float*> inList(in.pointers);
                std::vector<float*> outList(out.pointers);
                AudioBusBuffers inBus{2, flags, {inList.data()}};
                AudioBusBuffers outBus{outChannels, 0, {outList.data()}};
                // The default sample size is kSample32, which matches the float buffers, so it is
                // not set again.
                ProcessData data{};
                data.numSamples = 4;
                data.numInputs = data.numOutputs = 1;
                data.inputs = &inBus;
                data.outputs = &outBus;
                ASSERT_EQ(kResultOk, processor->process(data));
                EXPECT_TRUE(out.guardsIntact());
                // With three outputs there are two channels on both sides, so the Decoder runs and
                // gives 0.5 + 0.25 = 0.75. With one output just channel 0 is shared, so it is
                // copied and stays 0.5, as in bypass. Silence comes before either.
                const float expected0 = flags == 3                   ? 0.f
                                        : bypass || outChannels == 1 ? 0.5f
                                                                     : 0.75f;
                for (int32 k = 0; k < 4; ++k)
                {
                    EXPECT_EQ(expected0, out.pointers[0][k]);
                }
                if (outChannels == 3)
                {
                    // Nothing in this test fills the output, so the third channel still holds its
                    // initial guard value if the processor kept to the two shared channels.
                    EXPECT_EQ(float(reference::kGuardValue), out.pointers[2][0])
                        << "channel 2 was touched";
                }
            }
        }
    }
}

TEST(Process, NegativeSampleCountsAndMissingChannels)
{
    struct Case
    {
        const char* label;
        int32 numSamples;
        bool nullInputList;
        int32 nullInputChannel; // -1: none
        int32 nullOutputChannel;
        uint64 flags;
    } cases[] = {
        {"no samples", 0, false, -1, -1, 0},
        {"no samples, silent", 0, false, -1, -1, 3},
        {"negative sample count", -5, false, -1, -1, 0},
        {"negative sample count, silent", -5, false, -1, -1, 3},
        {"input without a channel list", 4, true, -1, -1, 0},
        {"input without a channel list, flagged", 4, true, -1, -1, 3},
        {"a null input channel", 4, false, 1, -1, 0},
        {"a null output channel", 4, false, -1, 0, 0},
        {"a null output channel, silent", 4, false, -1, 0, 3},
    };
    for (const Case& c : cases)
    {
        for (bool bypass : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << c.label << (bypass ? ", bypass" : ""));
            auto processor = makeProcessor();
            setParameters(*processor, {{kBypassId, {{0, bypass ? 1.0 : 0.0}}}});
            Block<float> block(2, 4, false);
            // The buffers keep their four samples, so a write made despite a count of zero or less
            // lands on the -7 fill and is found.
            block.data.numSamples = c.numSamples;
            block.inBus.silenceFlags = c.flags;
            if (c.nullInputList)
            {
                block.inBus.channelBuffers32 = nullptr;
            }
            if (c.nullInputChannel >= 0)
            {
                // The bus uses this same pointer list, so clearing the entry here is what the
                // processor sees. The samples themselves stay in storage.
                block.input.pointers[size_t(c.nullInputChannel)] = nullptr;
            }
            if (c.nullOutputChannel >= 0)
            {
                block.output.pointers[size_t(c.nullOutputChannel)] = nullptr;
            }
            // Storage is compared because it can still be read when a channel pointer has been
            // cleared.
            const auto before = block.output.storage;
            ASSERT_EQ(kResultOk, processor->process(block.data));
            EXPECT_TRUE(block.output.guardsIntact());
            if (c.numSamples <= 0 || c.nullInputList)
            {
                EXPECT_EQ(before, block.output.storage);
            }
            else
            {
                // Nothing to render from, or silence: every present output channel is zeroed.
                for (int32 ch = 0; ch < 2; ++ch)
                {
                    if (ch == c.nullOutputChannel)
                    {
                        continue;
                    }
                    for (int32 k = 0; k < 4; ++k)
                    {
                        EXPECT_EQ(0.f, block.output.pointers[size_t(ch)][k]);
                    }
                }
            }
            // Silence is answered even when there are no samples to write, but not when the input
            // has no channel list. Outputs zeroed because of a null channel are not flagged, as
            // their input flags were 0.
            const bool silent = c.flags == 3 && !c.nullInputList;
            EXPECT_EQ(silent ? c.flags : 0u, block.outBus.silenceFlags);
        }
    }
}

// Results that follow from the formulas, with values whose sums and halves are exact.
TEST(Process, KnownResults)
{
    struct Case
    {
        const char* label;
        std::vector<ParameterChanges::Change> changes;
        double left, right;
        // Mute and phase on Out act before the swap. With Out swapped and Out 1 muted, the mid is
        // silenced and then moved to channel 1, leaving 0.125 and 0.
        double out0, out1;
    } cases[] = {
        {"Encoder", {{kModeId, {{0, 0.0}}}}, 0.5, 0.25, 0.375, 0.125},
        {"Encoder, equal channels", {{kModeId, {{0, 0.0}}}}, 0.5, 0.5, 0.5, 0.0},
        {"Encoder, opposite channels", {{kModeId, {{0, 0.0}}}}, 0.5, -0.5, 0.0, 0.5},
        {"Encoder, In 1 muted",
         {{kModeId, {{0, 0.0}}}, {kMuteIn1Id, {{0, 1.0}}}},
         0.5,
         0.25,
         0.125,
         -0.125},
        {"Encoder, In swapped",
         {{kModeId, {{0, 0.0}}}, {kSwapInId, {{0, 1.0}}}},
         0.5,
         0.25,
         0.375,
         -0.125},
        {"Encoder, Out swapped",
         {{kModeId, {{0, 0.0}}}, {kSwapOutId, {{0, 1.0}}}},
         0.5,
         0.25,
         0.125,
         0.375},
        {"Encoder, Out swapped and Out 1 muted: Out 1 follows the mid to channel 1",
         {{kModeId, {{0, 0.0}}}, {kSwapOutId, {{0, 1.0}}}, {kMuteOut1Id, {{0, 1.0}}}},
         0.5,
         0.25,
         0.125,
         0.0},
        {"Encoder, Out 2 inverted",
         {{kModeId, {{0, 0.0}}}, {kPhaseOut2Id, {{0, 1.0}}}},
         0.5,
         0.25,
         0.375,
         -0.125},
        {"Encoder, Conv settings have no effect",
         {{kModeId, {{0, 0.0}}},
          {kConv1Id, {{0, 0.0}}},
          {kMuteConv2Id, {{0, 1.0}}},
          {kPhaseConv1Id, {{0, 1.0}}},
          {kSwapConvId, {{0, 1.0}}}},
         0.5,
         0.25,
         0.375,
         0.125},
        {"Decoder", {{kModeId, {{0, 0.5}}}}, 0.375, 0.125, 0.5, 0.25},
        {"Decoder, Conv settings have no effect",
         {{kModeId, {{0, 0.5}}},
          {kConv2Id, {{0, 1.0}}},
          {kMuteConv1Id, {{0, 1.0}}},
          {kSwapConvId, {{0, 1.0}}}},
         0.375,
         0.125,
         0.5,
         0.25},
        {"Inline", {{kModeId, {{0, 1.0}}}}, 0.5, 0.25, 0.5, 0.25},
        {"Inline, Conv swapped", {{kSwapConvId, {{0, 1.0}}}}, 0.5, 0.25, 0.5, -0.25},
        {"Inline, Conv 2 muted", {{kMuteConv2Id, {{0, 1.0}}}}, 0.5, 0.25, 0.375, 0.375},
        {"Inline, Out swapped", {{kSwapOutId, {{0, 1.0}}}}, 0.5, 0.25, 0.25, 0.5},
        {"Inline, In swapped", {{kSwapInId, {{0, 1.0}}}}, 0.5, 0.25, 0.25, 0.5},
        {"Inline, In 1 inverted", {{kPhaseIn1Id, {{0, 1.0}}}}, 0.5, 0.25, -0.5, 0.25},
        {"Inline, Conv 1 inverted", {{kPhaseConv1Id, {{0, 1.0}}}}, 0.5, 0.25, -0.25, -0.5},
        {"bypass", {{kModeId, {{0, 0.0}}}, {kBypassId, {{0, 1.0}}}}, 0.5, 0.25, 0.5, 0.25},
    };
    for (const Case& c : cases)
    {
        for (bool is64 : {false, true})
        {
            for (bool inPlace : {false, true})
            {
                SCOPED_TRACE(::testing::Message() << c.label << (is64 ? ", 64-bit" : ", 32-bit")
                                                  << (inPlace ? ", in place" : ""));
                auto processor = makeProcessor();
                setParameters(*processor, c.changes);
                // The argument serves just to carry the sample type, so one body covers float and
                // double. An ASSERT in it leaves the lambda and not the loops around it.
                auto run = [&](auto sample)
                {
                    using Sample = decltype(sample);
                    Block<Sample> block(2, 5, inPlace);
                    for (int32 k = 0; k < 5; ++k)
                    {
                        block.input.pointers[0][k] = Sample(c.left);
                        block.input.pointers[1][k] = Sample(c.right);
                    }
                    ASSERT_EQ(kResultOk, processor->process(block.data));
                    for (int32 k = 0; k < 5; ++k)
                    {
                        // Exact equality works because the inputs are sums of powers of two and a
                        // unity gain does not round them.
                        EXPECT_EQ(Sample(c.out0), block.result().pointers[0][k]);
                        EXPECT_EQ(Sample(c.out1), block.result().pointers[1][k]);
                    }
                    EXPECT_TRUE(block.result().guardsIntact());
                };
                if (is64)
                {
                    run(double());
                }
                else
                {
                    run(float());
                }
            }
        }
    }
}

// Any settings, any mode: the rendered block equals the scalar reference built from the
// processor's own fields, bit for bit.
template <typename Sample> void checkAgainstReference()
{
    // The seed is fixed so that a failing round can be repeated. The distributions are not
    // specified bit by bit in the C++ standard, so another standard library may draw other values
    // from it.
    constexpr unsigned seed = 424242;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> normalized(0.0, 1.0);
    // The range goes beyond full scale on purpose, so samples above 1.0 in magnitude are compared
    // as well.
    std::uniform_real_distribution<double> level(-1.5, 1.5);
    for (int32 round = 0; round < 300; ++round)
    {
        std::vector<ParameterChanges::Change> changes;
        // Relies on the IDs from kIn1Id to kSwapConvId being consecutive. Bypass lies below this
        // range and keeps its initial value.
        for (ParamID id = kIn1Id; id <= kSwapConvId; ++id)
        {
            changes.push_back({id, {{0, normalized(random)}}});
        }
        // Rounds cycle through 0, 0.5 and 1.0, so Encoder, Decoder and Inline get 100 rounds each.
        changes.push_back({kModeId, {{0, (round % 3) * 0.5}}});
        // The lengths lie below, at and just above four, plus one longer block. Each combination
        // gets a new processor with the same settings but newly drawn samples, so repeating one
        // round alone would not give the same audio.
        for (int32 n : {1, 3, 4, 5, 7, 64})
        {
            for (bool inPlace : {false, true})
            {
                SCOPED_TRACE(::testing::Message()
                             << "seed " << seed << ", round " << round << ", " << n << " samples"
                             << (inPlace ? ", in place" : ""));
                auto processor = makeProcessor();
                setParameters(*processor, changes);
                Block<Sample> block(2, n, inPlace);
                for (Sample* channel : block.input.pointers)
                {
                    for (int32 k = 0; k < n; ++k)
                    {
                        channel[k] = Sample(level(random));
                    }
                }
                Channels<Sample> source = block.input;
                Channels<Sample> expected(2, n);
                // Computed before process(), because an in-place run destroys the input. The
                // settings come from the processor's state, so a wrong intake would go unnoticed
                // here; the Intake tests cover that.
                reference::block(fieldsOf(*processor), source.data(), expected.data(), 2, n);
                ASSERT_EQ(kResultOk, processor->process(block.data));
                // Stops at the first mismatch, since one fault would otherwise be reported for a
                // large share of the 3600 blocks.
                ASSERT_TRUE(sameContent(expected, block.result()));
            }
        }
    }
}

TEST(Process, MatchesTheReference32)
{
    checkAgainstReference<float>();
}

TEST(Process, MatchesTheReference64)
{
    checkAgainstReference<double>();
}
