// process() and the saved state through the module's binary interface, as a host drives them:
// every mode in both sample sizes, in place and separate, a flush without buses, the indicators
// that come out, and the state through a host stream at an offset.
#include "host/audiobus.h"
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "hosttest.h"

#include <vector>

namespace hosttest
{
namespace
{

using vst3host::MemoryStream;
using vst3host::ParameterChanges;

constexpr ParamID kMode = 101;
constexpr ParamID kSwapIn = 120;
constexpr ParamID kFirstIndicator = 200;

// The last value each indicator got in `out`, in id order; -1 where none came.
std::vector<double> indicators(const ParameterChanges& out)
{
    std::vector<double> values;
    for (ParamID id = kFirstIndicator; id < kFirstIndicator + 6; ++id)
    {
        const auto* queue = out.find(id);
        values.push_back(queue && !queue->points().empty() ? queue->points().back().value : -1.0);
    }
    return values;
}

class ProcessTest : public ProcessorTest
{
protected:
    void start(int32 sampleSize)
    {
        initialize();
        ProcessSetup setup = {kRealtime, sampleSize, 64, 48000.0};
        ASSERT_RESULT(kResultOk, processor->setupProcessing(setup));
        ASSERT_RESULT(kResultOk, component->setActive(true));
    }

    void TearDown() override
    {
        if (component && initialized)
        {
            component->setActive(false);
        }
        ProcessorTest::TearDown();
    }
};

// A stereo block of one sample type: every sample of the left channel `left`, of the right
// channel `right`.
template <typename Sample> struct Block
{
    Block(int32 numSamples, double left, double right, bool inPlace)
        : in{std::vector<Sample>(size_t(numSamples), Sample(left)),
             std::vector<Sample>(size_t(numSamples), Sample(right))},
          out{std::vector<Sample>(size_t(numSamples), Sample(9)),
              std::vector<Sample>(size_t(numSamples), Sample(9))}
    {
        inPointers[0] = in[0].data();
        inPointers[1] = in[1].data();
        outPointers[0] = inPlace ? in[0].data() : out[0].data();
        outPointers[1] = inPlace ? in[1].data() : out[1].data();
        vst3host::setChannels(inBus, inPointers, 2);
        vst3host::setChannels(outBus, outPointers, 2);
        vst3host::setMainBuses<Sample>(data, inBus, outBus, numSamples);
    }

    bool everySample(int32 channel, double value) const
    {
        for (int32 k = 0; k < data.numSamples; ++k)
        {
            if (outPointers[channel][k] != Sample(value))
            {
                return false;
            }
        }
        return true;
    }

    std::vector<Sample> in[2];
    std::vector<Sample> out[2];
    Sample* inPointers[2];
    Sample* outPointers[2];
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    ProcessData data{};
};

struct ModeRow
{
    const char* name;
    ParamValue value;
    double left, right; // input
    double out0, out1;
    std::vector<double> indicators;
};

const ModeRow modeRows[] = {
    {"Encoder", 0.0, 0.5, 0.25, 0.375, 0.125, {0, 0.25, 0.5, 0.75, 1, 1}},
    {"Decoder", 0.5, 0.375, 0.125, 0.5, 0.25, {0.5, 0.75, 0, 0.25, 1, 1}},
    {"Inline", 1.0, 0.5, 0.25, 0.5, 0.25, {0, 0.25, 0, 0.25, 0.5, 0.75}},
};

template <typename Sample> void checkModes(IAudioProcessor& processor)
{
    for (const ModeRow& row : modeRows)
    {
        for (bool inPlace : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << row.name << (inPlace ? ", in place" : ""));
            Block<Sample> block(37, row.left, row.right, inPlace);
            auto in = ParameterChanges::make(
                std::vector<ParameterChanges::Change>{{kMode, {{0, row.value}}}});
            auto out = ParameterChanges::make();
            block.data.inputParameterChanges = in.get();
            block.data.outputParameterChanges = out.get();
            EXPECT_RESULT(kResultOk, processor.process(block.data));
            EXPECT_TRUE(block.everySample(0, row.out0));
            EXPECT_TRUE(block.everySample(1, row.out1));
            EXPECT_EQ(row.indicators, indicators(*out));
            EXPECT_EQ(0u, block.outBus.silenceFlags);
        }
    }
}

TEST_F(ProcessTest, EveryMode32)
{
    start(kSample32);
    checkModes<float>(*processor);
}

TEST_F(ProcessTest, EveryMode64)
{
    start(kSample64);
    checkModes<double>(*processor);
}

// A flush brings changes without buses or samples; they hold for the next block.
TEST_F(ProcessTest, FlushWithoutBuses)
{
    start(kSample32);
    auto in = ParameterChanges::make(
        std::vector<ParameterChanges::Change>{{kMode, {{0, 0.0}}}, {kSwapIn, {{0, 1.0}}}});
    auto out = ParameterChanges::make();
    ProcessData flush = {};
    flush.inputParameterChanges = in.get();
    flush.outputParameterChanges = out.get();
    EXPECT_RESULT(kResultOk, processor->process(flush));
    EXPECT_EQ((std::vector<double>{0.25, 0, 0.5, 0.75, 1, 1}), indicators(*out));

    Block<float> block(8, 0.5, 0.25, false);
    EXPECT_RESULT(kResultOk, processor->process(block.data));
    EXPECT_TRUE(block.everySample(0, 0.375));  // Encoder
    EXPECT_TRUE(block.everySample(1, -0.125)); // with the inputs exchanged
}

TEST_F(ProcessTest, SilentInputGivesAFlaggedSilentOutput)
{
    start(kSample64);
    Block<double> block(16, 0.0, 0.0, false);
    block.inBus.silenceFlags = 3;
    EXPECT_RESULT(kResultOk, processor->process(block.data));
    EXPECT_EQ(3u, block.outBus.silenceFlags);
    EXPECT_TRUE(block.everySample(0, 0.0));
    EXPECT_TRUE(block.everySample(1, 0.0));
}

// The state through the host's stream, written and read at an offset inside a larger stream.
TEST_F(ProcessTest, StateRoundTripAtAnOffset)
{
    start(kSample32);
    auto in = ParameterChanges::make(std::vector<ParameterChanges::Change>{
        {kMode, {{0, 0.5}}}, {102, {{0, 0.0}}}, {kSwapIn, {{0, 1.0}}}, {123, {{0, 1.0}}}});
    ProcessData flush = {};
    flush.inputParameterChanges = in.get();
    ASSERT_RESULT(kResultOk, processor->process(flush));

    auto saved = MemoryStream::make();
    saved->prefix(13);
    ASSERT_RESULT(kResultOk, component->getState(saved.get()));
    std::vector<uint8> expected(96, 0);
    expected[4] = 1;     // Decoder
    expected[10] = 0xC0; // -24 dB
    expected[11] = 0xC1;
    expected[80] = 1; // swap In
    expected[92] = 3; // program 3
    EXPECT_EQ(expected, saved->bytesFrom(13));

    auto other = createProcessor();
    ASSERT_TRUE(other);
    auto restored = MemoryStream::make(saved->bytesFrom(13));
    restored->prefix(29);
    EXPECT_RESULT(kResultOk, other->setState(restored.get()));
    auto again = MemoryStream::make();
    EXPECT_RESULT(kResultOk, other->getState(again.get()));
    EXPECT_EQ(expected, again->bytes());

    // A stream that delivers short reads at the offset: refused, nothing changed.
    auto shortReads = MemoryStream::make(std::vector<uint8>(96, 1));
    shortReads->prefix(5);
    shortReads->readLimit = 3;
    EXPECT_RESULT(kResultFalse, other->setState(shortReads.get()));
    auto unchanged = MemoryStream::make();
    EXPECT_RESULT(kResultOk, other->getState(unchanged.get()));
    EXPECT_EQ(expected, unchanged->bytes());
}

} // namespace
} // namespace hosttest
