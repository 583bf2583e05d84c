// The processor's saved state: where each value stands, what setState makes of any bytes,
// streams that end early, start late or refuse writes, and what a restored state plays.
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "indicators.h"
#include "processorstate.h"
#include "vornids.h"
#include "vornprocessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::MemoryStream;
using vst3host::ParameterChanges;

namespace
{

using Bytes = std::vector<uint8>;

// adopt takes over the reference that new already gives, so the processor is freed with its last
// IPtr. A plain assignment would count one reference too many and leak it.
IPtr<VornProcessor> makeProcessor()
{
    return IPtr<VornProcessor>::adopt(new VornProcessor);
}

// Saves into a fresh, empty stream, so the result holds exactly what getState wrote. The check is
// an EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
Bytes stateOf(VornProcessor& processor)
{
    auto stream = MemoryStream::make();
    EXPECT_EQ(kResultOk, processor.getState(stream.get()));
    return stream->bytes();
}

// Hands back setState's answer unchecked; the caller has to test it, or a refused state would go
// unnoticed.
tresult restore(VornProcessor& processor, const Bytes& bytes)
{
    auto stream = MemoryStream::make(bytes);
    return processor.setState(stream.get());
}

// Runs a process call that carries only parameter changes: the zeroed ProcessData has no samples
// and no buses. An ASSERT that fails here leaves only this helper, and the test goes on after it.
void setParameters(VornProcessor& processor, const std::vector<ParameterChanges::Change>& changes)
{
    auto in = ParameterChanges::make(changes);
    ProcessData data{};
    data.inputParameterChanges = in.get();
    ASSERT_EQ(kResultOk, processor.process(data));
}

// Writes the low byte first, at four bytes per id counted from kBypassId. For kOut2Id, five places
// on, 0xC0400000 fills bytes 20 to 23 with 00 00 40 C0. The index isn't checked, so the id must
// lie within the 24 values that a 96-byte state holds.
void put(Bytes& bytes, ParamID id, uint32 value)
{
    for (int32 i = 0; i < 4; ++i)
    {
        bytes[size_t(4 * (id - kBypassId) + i)] = uint8(value >> (8 * i));
    }
}

// Written out by hand instead of through put, so the expected default doesn't lean on the helper.
// Byte 4 is the low byte of the second value, the mode, which is therefore 2; zero bytes elsewhere
// mean switches off, gains of 0 dB and program index 0.
Bytes defaults()
{
    Bytes bytes(96, 0);
    bytes[4] = 2;
    return bytes;
}

// A state with every value away from its default.
Bytes unusual()
{
    Bytes bytes(96, 0);
    put(bytes, kBypassId, 1);
    put(bytes, kModeId, 0);
    for (ParamID id = kIn1Id; id <= kConv2Id; ++id)
    {
        // 0xC0400000 is -3.0f, and adding the id changes only its lowest bits. Two gains swapped
        // on the way in or out would therefore show in the bytes.
        put(bytes, id, 0xC0400000 + id); // near -3 dB, each its own
    }
    for (ParamID id = kMuteIn1Id; id <= kSwapConvId; ++id)
    {
        // The switches all hold the same value, so a mix-up among them can't show in this state.
        // EachValueStandsAtItsIdsPlace covers that by turning on one at a time.
        put(bytes, id, 1);
    }
    put(bytes, kBankId, 2);
    return bytes;
}

// Copies the bits without converting the number, so NaN payloads and the sign of -0 stay as they
// are. For example, -3.f gives 0xC0400000.
uint32 floatBits(float value)
{
    uint32 bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A stream whose writes the case decides, one call at a time.
class ScriptedStream final : public vst3host::HostObject<ScriptedStream, IBStream>
{
public:
    // Gives no data; the cases use this stream only for getState.
    tresult PLUGIN_API read(void*, int32, int32* numBytesRead) override
    {
        if (numBytesRead)
        {
            *numBytesRead = 0;
        }
        return kResultFalse;
    }
    tresult PLUGIN_API write(void*, int32 numBytes, int32* numBytesWritten) override
    {
        // takes sees the number of writes made before this one, so the first call is 0 and the
        // 24th is 23. Counting up first would shift every case that picks out a single call.
        const int32 taken = takes ? takes(writes, numBytes) : numBytes;
        ++writes;
        if (numBytesWritten)
        {
            *numBytesWritten = taken;
        }
        // Answers kResultOk even when bytes were left over. getState can learn of a short write
        // only from numBytesWritten.
        return kResultOk;
    }
    tresult PLUGIN_API seek(int64, int32, int64*) override
    {
        // Counted so that a test can show that getState writes straight on from where the stream
        // stands.
        ++repositions;
        return kResultOk;
    }
    tresult PLUGIN_API tell(int64* pos) override
    {
        if (pos)
        {
            *pos = 0;
        }
        return kResultOk;
    }

    // Left empty, it means that every write is taken whole.
    std::function<int32(int32 call, int32 numBytes)> takes; // bytes taken by each write
    int32 writes = 0;
    int32 repositions = 0;
};

// A stereo Encoder block of fixed samples, rendered by `processor`.
std::vector<float> render(VornProcessor& processor)
{
    // Returns eight floats, the four of the first output channel and then the four of the second.
    // No mode is set here, so the block plays in whichever one the processor already holds. The
    // left and right samples differ, so that a mix-up of the channels changes the result.
    float left[4] = {0.5f, -0.25f, 0.125f, 1.f};
    float right[4] = {0.25f, 0.5f, -1.f, 0.75f};
    float out0[4] = {};
    float out1[4] = {};
    float* in[2] = {left, right};
    float* out[2] = {out0, out1};
    AudioBusBuffers inBus{2, 0, {in}};
    AudioBusBuffers outBus{2, 0, {out}};
    // The zeroed sample size means 32-bit samples, which matches the float buffers above. With no
    // parameter changes attached, the block plays purely from the fields that the processor has.
    ProcessData data{};
    data.numSamples = 4;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    EXPECT_EQ(kResultOk, processor.process(data));
    std::vector<float> result(out0, out0 + 4);
    result.insert(result.end(), out1, out1 + 4);
    return result;
}

} // namespace

// The state is compared both before and after initialize: the defaults have to be there from
// construction on, and initialize may not alter them.
TEST(ProcessorState, NewProcessorWritesTheDefaults)
{
    auto processor = makeProcessor();
    EXPECT_EQ(defaults(), stateOf(*processor));
    ASSERT_EQ(kResultOk, processor->initialize(nullptr));
    EXPECT_EQ(defaults(), stateOf(*processor));
    processor->terminate();
}

// Value k stands at byte 4k and carries the field of id 100 + k, whatever the controller's order.
TEST(ProcessorState, EachValueStandsAtItsIdsPlace)
{
    // Gains are stored in dB, running in a straight line from -24 at 0 to 12 at 1, so 0.5 gives
    // -24 + 36 * 0.5 = -6. The mode at 0.5 is the middle one of 0 to 2, and the program index at
    // 1.0 is 3.
    struct Case
    {
        ParamID id;
        ParamValue value;
        uint32 stored;
    } cases[] = {
        {kBypassId, 1.0, 1},
        {kModeId, 0.5, 1},
        {kIn1Id, 0.0, floatBits(-24.f)},
        {kIn2Id, 0.5, floatBits(-6.f)},
        {kOut1Id, 1.0, floatBits(12.f)},
        {kOut2Id, 0.0, floatBits(-24.f)},
        {kConv1Id, 0.5, floatBits(-6.f)},
        {kConv2Id, 1.0, floatBits(12.f)},
        {kBankId, 1.0, 3},
    };
    // Starts from a new processor each time and compares all 96 bytes, so a value that also lands
    // in some other field fails as well.
    auto check = [](ParamID id, ParamValue value, uint32 stored)
    {
        SCOPED_TRACE(::testing::Message() << "id " << id);
        auto processor = makeProcessor();
        setParameters(*processor, {{id, {{0, value}}}});
        Bytes expected = defaults();
        put(expected, id, stored);
        EXPECT_EQ(expected, stateOf(*processor));
    };
    for (const Case& c : cases)
    {
        check(c.id, c.value, c.stored);
    }
    for (ParamID id = kMuteIn1Id; id <= kSwapConvId; ++id)
    {
        check(id, 1.0, 1);
    }
    // The bytes of a gain: -3 dB is 00 00 40 C0.
    auto processor = makeProcessor();
    // The other expectations here take their byte order from put. Comparing with literal bytes
    // pins the order itself, which would otherwise go unnoticed if put and the processor were both
    // changed.
    Bytes bytes = defaults();
    put(bytes, kOut2Id, floatBits(-3.f));
    ASSERT_EQ(kResultOk, restore(*processor, bytes));
    const Bytes written = stateOf(*processor);
    EXPECT_EQ((Bytes{0x00, 0x00, 0x40, 0xC0}), Bytes(written.begin() + 20, written.begin() + 24));
}

// Every bit pattern is taken; switches and the mode are read by their rule, gains and the
// program index keep their bits.
TEST(ProcessorState, WhatSetStateMakesOfEachValue)
{
    const uint32 quietNan = 0x7FC12345;
    // The quiet bit is clear here. Passing this value through float arithmetic could set it and
    // give 0x7FC00001, so keeping it shows that the bits are carried over untouched.
    const uint32 signallingNan = 0x7F800001;
    const uint32 minInt = 0x80000000;
    // A mode outside 0 to 2 becomes 2 on either side, so -1 gives 2 and not 0. A switch is on when
    // its value, read as a signed integer, is above zero: 2 and 0x7FFFFFFF give 1, while -1 and
    // 0x80000000 give 0.
    struct Case
    {
        ParamID id;
        uint32 stored;
        uint32 writtenBack;
    } cases[] = {
        {kModeId, 0, 0},
        {kModeId, 1, 1},
        {kModeId, 2, 2},
        {kModeId, 3, 2},
        {kModeId, uint32(-1), 2},
        {kModeId, minInt, 2},
        {kBypassId, 2, 1},
        {kBypassId, uint32(-1), 0},
        {kMuteOut1Id, 1, 1},
        {kPhaseConv2Id, 0x7FFFFFFF, 1},
        {kSwapInId, minInt, 0},
        {kIn1Id, floatBits(100.f), floatBits(100.f)},
        {kIn2Id, quietNan, quietNan},
        {kOut1Id, signallingNan, signallingNan},
        {kOut2Id, floatBits(-std::numeric_limits<float>::infinity()),
         floatBits(-std::numeric_limits<float>::infinity())},
        {kConv1Id, 1, 1}, // a denormal
        {kConv2Id, floatBits(-0.f), floatBits(-0.f)},
        {kBankId, 7, 7},
        {kBankId, uint32(-5), uint32(-5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "id " << c.id << ", stored 0x" << std::hex << c.stored);
        auto processor = makeProcessor();
        Bytes bytes = defaults();
        put(bytes, c.id, c.stored);
        ASSERT_EQ(kResultOk, restore(*processor, bytes));
        Bytes expected = defaults();
        put(expected, c.id, c.writtenBack);
        EXPECT_EQ(expected, stateOf(*processor));
    }
}

TEST(ProcessorState, RoundTripIntoThisOrAnotherProcessor)
{
    auto first = makeProcessor();
    // The gains are set to uneven values, so the stored floats are rounded ones. The comparison of
    // the bytes then shows that saving and loading adds no further rounding.
    setParameters(*first, {{kModeId, {{0, 0.5}}},
                           {kIn1Id, {{0, 0.123}}},
                           {kConv2Id, {{0, 0.987}}},
                           {kPhaseOut1Id, {{0, 1.0}}},
                           {kSwapConvId, {{0, 1.0}}},
                           {kBankId, {{0, 0.4}}}});
    const Bytes saved = stateOf(*first);
    for (bool same : {true, false})
    {
        SCOPED_TRACE(same ? "same processor" : "another processor");
        auto target = same ? first : makeProcessor();
        if (same)
        {
            // The processor still holds the saved values at this point. Without going back to the
            // defaults first, a setState that did nothing would pass.
            ASSERT_EQ(kResultOk, restore(*target, defaults()));
        }
        ASSERT_EQ(kResultOk, restore(*target, saved));
        EXPECT_EQ(saved, stateOf(*target));
    }
    auto other = makeProcessor();
    ASSERT_EQ(kResultOk, restore(*other, unusual()));
    EXPECT_EQ(unusual(), stateOf(*other));
}

// A stream that ends early changes no field, not even the ones read in full before the end.
TEST(ProcessorState, StreamsThatEndEarly)
{
    struct Case
    {
        const char* label;
        size_t length;
        int32 readLimit;
    } cases[] = {
        {"empty", 0, 0},
        {"one value", 4, 0},
        {"95 bytes", 95, 0},
        {"three bytes per read", 96, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto processor = makeProcessor();
        // This state differs from the defaults in every value, so even one field taken from the
        // short stream would show in the comparison below.
        ASSERT_EQ(kResultOk, restore(*processor, unusual()));
        Bytes bytes = defaults();
        bytes.resize(c.length);
        auto stream = MemoryStream::make(bytes);
        // With a limit of three, all 96 bytes are present but no read can deliver a whole value.
        // setState counts that as the end of the stream and doesn't ask for the missing byte.
        stream->readLimit = c.readLimit;
        EXPECT_EQ(kResultFalse, processor->setState(stream.get()));
        EXPECT_EQ(unusual(), stateOf(*processor));
    }
}

TEST(ProcessorState, ReadsFromThePositionAndNoFurther)
{
    // Seven isn't a multiple of four, so a setState that went back to the start or rounded the
    // position would read shifted values.
    for (size_t prefix : {size_t(0), size_t(7)})
    {
        SCOPED_TRACE(::testing::Message() << prefix << " bytes before the state");
        auto processor = makeProcessor();
        Bytes bytes = unusual();
        // Four more bytes make up one more whole value, so reading a 25th would succeed and show
        // only in the final position.
        bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC, 0xDD});
        auto stream = MemoryStream::make(bytes);
        stream->prefix(prefix);
        ASSERT_EQ(kResultOk, processor->setState(stream.get()));
        EXPECT_EQ(unusual(), stateOf(*processor));
        EXPECT_EQ(int64(prefix + 96), stream->position()) << "read beyond the 96th byte";
    }
}

// A null stream is answered with kResultFalse in both directions, and the fields loaded before
// stay as they were.
TEST(ProcessorState, NullStreams)
{
    auto processor = makeProcessor();
    ASSERT_EQ(kResultOk, restore(*processor, unusual()));
    EXPECT_EQ(kResultFalse, processor->setState(nullptr));
    EXPECT_EQ(kResultFalse, processor->getState(nullptr));
    EXPECT_EQ(unusual(), stateOf(*processor));
}

// Every write is attempted; the answer says whether all of them took four bytes.
TEST(ProcessorState, WritesThatFail)
{
    struct Case
    {
        const char* label;
        std::function<int32(int32, int32)> takes;
        tresult result;
    } cases[] = {
        {"all taken", nullptr, kResultOk},
        {"none taken", [](int32, int32) { return 0; }, kResultFalse},
        {"three bytes each", [](int32, int32 n) { return n < 3 ? n : 3; }, kResultFalse},
        {"only the last one short", [](int32 call, int32 n) { return call == 23 ? 2 : n; },
         kResultFalse},
        {"only the first one refused", [](int32 call, int32 n) { return call == 0 ? 0 : n; },
         kResultFalse},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto processor = makeProcessor();
        auto stream = ScriptedStream::make();
        stream->takes = c.takes;
        EXPECT_EQ(c.result, processor->getState(stream.get()));
        // The count stays at 24 in the failing cases too: a short or refused write doesn't end the
        // loop over the values, though it does decide the answer.
        EXPECT_EQ(24, stream->writes);
        EXPECT_EQ(0, stream->repositions);
    }

    // The knobs of the host's own stream agree.
    for (auto mode : {MemoryStream::WriteMode::fail, MemoryStream::WriteMode::partial})
    {
        auto processor = makeProcessor();
        auto stream = MemoryStream::make();
        stream->writeMode = mode;
        stream->writeLimit = 2;
        EXPECT_EQ(kResultFalse, processor->getState(stream.get()));
        EXPECT_EQ(24u, stream->calls().size());
    }
}

TEST(ProcessorState, WritesAtThePosition)
{
    auto processor = makeProcessor();
    auto stream = MemoryStream::make();
    // Five bytes of 0x11 stand before the position. They have to come through unchanged, with the
    // state following directly after them.
    stream->prefix(5, 0x11);
    ASSERT_EQ(kResultOk, processor->getState(stream.get()));
    EXPECT_EQ(defaults(), stream->bytesFrom(5));
    EXPECT_EQ(Bytes(5, 0x11), Bytes(stream->bytes().begin(), stream->bytes().begin() + 5));
}

// A damaged project keeps its values but plays within the gains' range.
TEST(ProcessorState, RestoredGainsPlayWithinTheRange)
{
    // Gains are limited on the way to the audio: 100 dB plays as 12 dB, normalised 1.0, and -100
    // dB as -24 dB, normalised 0.0. A NaN of either sign plays as the lowest gain.
    struct Case
    {
        const char* label;
        uint32 stored;
        ParamValue plays; // the normalised value that sounds the same
    } cases[] = {
        {"+100 dB", floatBits(100.f), 1.0},
        {"+inf", floatBits(std::numeric_limits<float>::infinity()), 1.0},
        {"-100 dB", floatBits(-100.f), 0.0},
        {"NaN", 0x7FC00000, 0.0},
        {"negative NaN", 0xFFC00001, 0.0},
    };
    for (ParamID id : {kIn1Id, kOut2Id})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << "id " << id << ", " << c.label);
            auto restored = makeProcessor();
            Bytes bytes = defaults();
            put(bytes, kModeId, kEncoder);
            put(bytes, id, c.stored);
            ASSERT_EQ(kResultOk, restore(*restored, bytes));
            auto played = makeProcessor();
            // Reaches the same sound through parameters instead of a state; normalised mode 0.0
            // selects the Encoder, as the restored state does.
            setParameters(*played, {{kModeId, {{0, 0.0}}}, {id, {{0, c.plays}}}});
            // Exact equality also catches a NaN that reaches the output, since a NaN never
            // compares equal, not even to itself.
            EXPECT_EQ(render(*played), render(*restored));
            EXPECT_EQ(bytes, stateOf(*restored)) << "the stored bits were not kept";
        }
    }
}

TEST(ProcessorState, ProgramIndexDoesNotReachTheAudio)
{
    auto plain = makeProcessor();
    auto indexed = makeProcessor();
    Bytes bytes = defaults();
    // 7 lies beyond the highest index that the parameter can give, which is 3, so even an index
    // that names no program has to leave the sound alone.
    put(bytes, kBankId, 7);
    ASSERT_EQ(kResultOk, restore(*indexed, bytes));
    EXPECT_EQ(render(*plain), render(*indexed));
}

// Indicators go out only from process, after a mode or swap value.
TEST(ProcessorState, SetStateSendsNoIndicators)
{
    auto processor = makeProcessor();
    Bytes bytes = defaults();
    put(bytes, kModeId, kDecoder);
    ASSERT_EQ(kResultOk, restore(*processor, bytes));
    auto none = ParameterChanges::make();
    auto out = ParameterChanges::make();
    ProcessData data{};
    data.inputParameterChanges = none.get();
    data.outputParameterChanges = out.get();
    ASSERT_EQ(kResultOk, processor->process(data));
    // The same list is passed to both process calls. As it is empty here, whatever it holds later
    // comes from the second call.
    EXPECT_TRUE(out->records().empty());

    auto swap =
        ParameterChanges::make(std::vector<ParameterChanges::Change>{{kSwapInId, {{0, 1.0}}}});
    // The mode was never sent as a parameter, so the indicator found below has to be worked out
    // from the restored mode together with the new swap value.
    data.inputParameterChanges = swap.get();
    ASSERT_EQ(kResultOk, processor->process(data));
    ASSERT_NE(nullptr, out->find(cModeIn1));
    EXPECT_EQ(0.75, out->find(cModeIn1)->points().back().value); // Decoder, In swapped: S
}

// The fields outlive deactivation and termination.
TEST(ProcessorState, FieldsSurviveTheLifecycle)
{
    auto processor = makeProcessor();
    ASSERT_EQ(kResultOk, restore(*processor, unusual())); // before initialize
    ASSERT_EQ(kResultOk, processor->initialize(nullptr));
    EXPECT_EQ(kResultOk, processor->setActive(true));
    EXPECT_EQ(kResultOk, processor->setActive(false));
    EXPECT_EQ(kResultOk, processor->terminate());
    // A second initialize is where a reset to the defaults would most likely slip in, so the state
    // is read only after it.
    ASSERT_EQ(kResultOk, processor->initialize(nullptr));
    EXPECT_EQ(unusual(), stateOf(*processor));
    processor->terminate();
}
