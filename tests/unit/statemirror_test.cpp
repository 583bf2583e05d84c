// The controller's mirror of the processor's saved state, and the programs of "Bank".
#include "vorncontroller.h"

#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/memorystream.h"
#include "parameters.h"
#include "processorstate.h"
#include "vornids.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::ComponentHandler;
using vst3host::MemoryStream;

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The gain range is -24 to +12 dB, so 0 dB sits at (0 + 24) / 36 = 2/3. This is the double nearest
// to it, which a program sets; the float quotient below is slightly larger, so exact comparisons
// tell the two sources apart.
constexpr ParamValue k0dB = 0.6666666666666666;
constexpr ParamValue kFloat0dB = 2.0f / 3.0f; // what 0 dB stored as a float mirrors to

const ParamID kAllIds[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                           110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
                           120, 121, 122, 123, 200, 201, 202, 203, 204, 205};

using Values = std::map<ParamID, ParamValue>;

// Reads back every listed id, so comparing two snapshots also catches a parameter that changed but
// should not have.
Values valuesOf(VornController& controller)
{
    Values values;
    for (ParamID id : kAllIds)
    {
        values[id] = controller.getParamNormalized(id);
    }
    return values;
}

// Every id to a value no mirror or program would give, to show which ones an operation sets.
void scramble(VornController& controller)
{
    for (ParamID id : kAllIds)
    {
        // The qualified call skips the controller's own override. Through the override, setting
        // the Bank id would apply a program over the ids already scrambled and ask the handler for
        // a restart.
        controller.EditController::setParamNormalized(id, 0.125); // the base: no program
    }
}

std::vector<uint8> bytesOf(const ProcessorState& state)
{
    auto stream = MemoryStream::make();
    // EXPECT rather than ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(state.write(stream.get()));
    return stream->bytes();
}

// Gives each test its own initialized controller with a handler that records what the controller
// reports. Tests of the time before initialize, after terminate or without a handler build their
// own controller instead.
struct Mirror : testing::Test
{
    void SetUp() override
    {
        // A new object already holds one reference; adopt takes that one over, so releasing the
        // pointer frees the controller.
        controller = IPtr<VornController>::adopt(new VornController);
        auto host = vst3host::HostApplication::make();
        ASSERT_EQ(kResultOk, controller->initialize(host->unknown()));
        ASSERT_EQ(kResultOk, controller->setComponentHandler(handler.get()));
    }
    void TearDown() override { controller->terminate(); }

    // Goes through the bytes that ProcessorState itself writes, so a difference in layout between
    // its writer and the controller's reader shows up as wrong values.
    tresult load(const ProcessorState& state)
    {
        auto stream = MemoryStream::make(bytesOf(state));
        return controller->setComponentState(stream.get());
    }

    // Counts the restarts since the handler was last cleared. It also fails the test on any other
    // kind of event or any other flag, so expecting 0 here means that nothing at all was reported.
    int restarts() const
    {
        int count = 0;
        for (const auto& event : handler->events())
        {
            EXPECT_EQ(ComponentHandler::Event::restartComponent, event.kind)
                << "a program reports no edits";
            EXPECT_EQ(kParamValuesChanged, event.flags);
            count += event.kind == ComponentHandler::Event::restartComponent;
        }
        return count;
    }

    // Declared before the controller and so destroyed after it: the handler outlives the
    // controller's last use of it.
    IPtr<ComponentHandler> handler = ComponentHandler::make();
    IPtr<VornController> controller;
};

} // namespace

// Scrambling first makes the comparison prove that the load writes all 30 ids, including those
// whose expected value is 0.
TEST_F(Mirror, ANewProcessorsStateGivesTheDefaultsAndTheInlineIndicators)
{
    scramble(*controller);
    const std::vector<uint8> bytes = bytesOf(ProcessorState());
    ASSERT_EQ(96u, bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // The 96 bytes are 24 values of four bytes. The single 2 at byte 4 is the low byte of the
        // second value, the mode, stored little-endian: inline. Gains are stored in decibels, so a
        // default of 0 dB is all zero bytes too.
        EXPECT_EQ(i == 4 ? 2 : 0, bytes[i]) << "byte " << i;
    }
    ASSERT_EQ(kResultOk, load(ProcessorState()));

    Values expected;
    for (ParamID id : kAllIds)
    {
        expected[id] = 0.0;
    }
    // Modes 0, 1 and 2 mirror to 0, 0.5 and 1.
    expected[kModeId] = 1.0;
    for (ParamID id = kIn1Id; id <= kConv2Id; ++id)
    {
        expected[id] = kFloat0dB;
    }
    // These four and the two zeros left from the loop above form the plain inline row of the next
    // test: 0, 0.25, 0, 0.25, 0.5, 0.75.
    expected[cModeIn2] = 0.25;
    expected[cModeOut2] = 0.25;
    expected[cModeConv1] = 0.5;
    expected[cModeConv2] = 0.75;
    EXPECT_EQ(expected, valuesOf(*controller));
    EXPECT_GT(kFloat0dB, k0dB);
    EXPECT_EQ(0, restarts()) << "the mirror applies no program and asks for no restart";
}

// A swap exchanges the two codes of its own pair: inline, Conv goes from 0.5, 0.75 to 0.75, 0.5.
// In the encoder and decoder rows both Conv codes are 1, and the Conv swap leaves them so.
TEST_F(Mirror, ModeAndSwapsGiveTheIndicatorRows)
{
    struct Case
    {
        const char* label;
        int32 mode;
        int32 swapIn, swapOut, swapConv;
        ParamValue modeValue;
        ParamValue codes[6]; // ids 200 to 205
    } cases[] = {
        {"encoder", 0, 0, 0, 0, 0.0, {0, 0.25, 0.5, 0.75, 1, 1}},
        {"encoder, In swapped", 0, 1, 0, 0, 0.0, {0.25, 0, 0.5, 0.75, 1, 1}},
        {"decoder", 1, 0, 0, 0, 0.5, {0.5, 0.75, 0, 0.25, 1, 1}},
        {"decoder, Out and Conv swapped", 1, 0, 1, 1, 0.5, {0.5, 0.75, 0.25, 0, 1, 1}},
        {"inline", 2, 0, 0, 0, 1.0, {0, 0.25, 0, 0.25, 0.5, 0.75}},
        {"inline, all swapped", 2, 1, 1, 1, 1.0, {0.25, 0, 0.25, 0, 0.75, 0.5}},
        {"mode 3 reads as inline", 3, 0, 0, 0, 1.0, {0, 0.25, 0, 0.25, 0.5, 0.75}},
        {"mode -1 reads as inline", -1, 0, 0, 0, 1.0, {0, 0.25, 0, 0.25, 0.5, 0.75}},
        {"only an exact 1 exchanges", 2, 2, -1, INT_MIN, 1.0, {0, 0.25, 0, 0.25, 0.5, 0.75}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ProcessorState state;
        state.mode = c.mode;
        // Two readings of one stored number are checked here. A 2 turns the swap parameter on,
        // since it is not 0, but leaves the indicator codes in their plain order, since it is not
        // 1.
        state.switchValue(kSwapInId) = c.swapIn;
        state.switchValue(kSwapOutId) = c.swapOut;
        state.switchValue(kSwapConvId) = c.swapConv;
        ASSERT_EQ(kResultOk, load(state));
        EXPECT_EQ(c.modeValue, controller->getParamNormalized(kModeId));
        for (int32 i = 0; i < 6; ++i)
        {
            EXPECT_EQ(c.codes[i], controller->getParamNormalized(200 + i)) << "id " << 200 + i;
        }
        // The swap parameters themselves are on for anything but 0.
        EXPECT_EQ(c.swapIn != 0 ? 1.0 : 0.0, controller->getParamNormalized(kSwapInId));
        EXPECT_EQ(c.swapOut != 0 ? 1.0 : 0.0, controller->getParamNormalized(kSwapOutId));
        EXPECT_EQ(c.swapConv != 0 ? 1.0 : 0.0, controller->getParamNormalized(kSwapConvId));
    }
}

TEST_F(Mirror, StoredValuesAreMappedAndClampedByTheParameters)
{
    struct Case
    {
        const char* label;
        int32 bypass;
        // Expected values are floats widened to double and compared exactly: -3 dB gives (-3 + 24)
        // / 36 = 7/12 as a float. Anything beyond the range ends at 0 or 1, infinity at 1, and NaN
        // counts as the lowest gain.
        float gain;     // every gain
        int32 switches; // every mute and polarity switch
        // The index is held to 0 to 3 and divided by 3: 1 gives 1/3, 7 gives 1 and -5 gives 0.
        int32 program;
        ParamValue bypassValue, gainValue, switchValue, programValue;
    } cases[] = {
        {"-3 dB, index 1", 0, -3.0f, 0, 1, 0.0, 7.0f / 12.0f, 0.0, 1.0 / 3.0},
        {"+12 dB, index 2", 1, 12.0f, 1, 2, 1.0, 1.0, 1.0, 2.0 / 3.0},
        {"-24 dB, index 3", -1, -24.0f, -1, 3, 1.0, 0.0, 1.0, 1.0},
        {"+100 dB, index 7", 2, 100.0f, 2, 7, 1.0, 1.0, 1.0, 1.0},
        {"-100 dB, index -5", INT_MIN, -100.0f, INT_MAX, -5, 1.0, 0.0, 1.0, 0.0},
        {"NaN, index INT_MAX", 0, std::nanf(""), 0, INT_MAX, 0.0, 0.0, 0.0, 1.0},
        {"infinity, index INT_MIN", 0, std::numeric_limits<float>::infinity(), 0, INT_MIN, 0.0, 1.0,
         0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ProcessorState state;
        state.bypass = c.bypass;
        for (float& gain : state.gains)
        {
            gain = c.gain;
        }
        // Relies on the mute and polarity ids being consecutive. The swaps lie outside this range
        // and are covered by the test above.
        for (ParamID id = kMuteIn1Id; id <= kPhaseConv2Id; ++id)
        {
            state.switchValue(id) = c.switches;
        }
        state.programIndex = c.program;
        ASSERT_EQ(kResultOk, load(state));
        EXPECT_EQ(c.bypassValue, controller->getParamNormalized(kBypassId));
        for (ParamID id = kIn1Id; id <= kConv2Id; ++id)
        {
            EXPECT_EQ(c.gainValue, controller->getParamNormalized(id)) << "id " << id;
        }
        for (ParamID id = kMuteIn1Id; id <= kPhaseConv2Id; ++id)
        {
            EXPECT_EQ(c.switchValue, controller->getParamNormalized(id)) << "id " << id;
        }
        EXPECT_EQ(c.programValue, controller->getParamNormalized(kBankId));
    }
}

TEST_F(Mirror, TheStoredProgramIndexAppliesNoProgram)
{
    // Mode, Conv gain and mute all differ from what program 2 would set, so applying it by mistake
    // would show in each of them.
    ProcessorState state;
    state.mode = 1;
    state.gain(kConv1Id) = 6.0f;
    state.switchValue(kMuteOut2Id) = 1;
    state.programIndex = 2; // "MS Encoder" would set mode 0.25, 0 dB and every switch off
    ASSERT_EQ(kResultOk, load(state));
    EXPECT_EQ(2.0 / 3.0, controller->getParamNormalized(kBankId));
    EXPECT_EQ(0.5, controller->getParamNormalized(kModeId));
    // The mirror computes in float: 6 dB gives 30/36 as a float, then widened, which is not the
    // double nearest to 5/6.
    EXPECT_EQ(static_cast<double>(dbToNormalized(6.0f)), controller->getParamNormalized(kConv1Id));
    EXPECT_EQ(1.0, controller->getParamNormalized(kMuteOut2Id));
    EXPECT_EQ(0, restarts());
}

// The whole state has to be read before the first parameter is set. Setting values while reading
// would leave a mixture of old and new ones when a later read fails.
TEST_F(Mirror, AStateThatEndsEarlyChangesNothing)
{
    std::vector<uint8> full = bytesOf(ProcessorState());
    struct Case
    {
        const char* label;
        // 92 bytes hold exactly 23 values, so the state ends without a partial read and only the
        // missing 24th gives it away. The last row has all 96 bytes, but a read that delivers
        // three of the four wanted counts as a failure and is not continued.
        size_t size;
        int32 readLimit;
    } cases[] = {
        {"95 bytes", 95, 0},
        {"92 bytes: the last value missing whole", 92, 0},
        {"one byte", 1, 0},
        {"empty", 0, 0},
        {"three bytes a read", 96, 3},
    };
    scramble(*controller);
    const Values before = valuesOf(*controller);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto stream = MemoryStream::make(std::vector<uint8>(full.begin(), full.begin() + c.size));
        stream->readLimit = c.readLimit;
        EXPECT_EQ(kResultFalse, controller->setComponentState(stream.get()));
        EXPECT_EQ(before, valuesOf(*controller));
    }
    EXPECT_EQ(kResultFalse, controller->setComponentState(nullptr));
    EXPECT_EQ(before, valuesOf(*controller));
    EXPECT_EQ(0, restarts());
}

TEST_F(Mirror, ReadsFromTheStreamsPositionAndOnlyItsOwn96Bytes)
{
    ProcessorState state;
    state.bypass = 1;
    std::vector<uint8> bytes = bytesOf(state);
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    auto stream = MemoryStream::make(bytes);
    stream->prefix(16);
    ASSERT_EQ(kResultOk, controller->setComponentState(stream.get()));
    EXPECT_EQ(1.0, controller->getParamNormalized(kBypassId));
    // Ending at 112 shows that reading began at 16 rather than at the stream's start, and that the
    // four 0xFF bytes after the state were left unread.
    EXPECT_EQ(16 + 96, stream->position());
}

// This controller was never initialized, so it has no parameters to set. The result still depends
// on the length alone: 96 bytes succeed and 95 fail.
TEST(MirrorLifecycle, WithoutParametersTheStateIsStillReadWhole)
{
    auto controller = IPtr<VornController>::adopt(new VornController);
    auto full = MemoryStream::make(bytesOf(ProcessorState()));
    EXPECT_EQ(kResultOk, controller->setComponentState(full.get()));
    auto shortStream = MemoryStream::make(std::vector<uint8>(95, 0));
    EXPECT_EQ(kResultFalse, controller->setComponentState(shortStream.get()));
}

namespace
{

// Each program's values for 101 to 122, written out here so the controller's table is checked
// against an independent copy.
struct ExpectedProgram
{
    // Just the two values in which the programs differ; expectProgram fills in 0 dB for the other
    // gains and off for every switch.
    ParamValue mode;
    ParamValue conv1;
};
const ExpectedProgram kExpectedPrograms[] = {
    {1.0, k0dB},               // Inline mode
    {1.0, 0.5833333333333334}, // Wide stereo: -3 dB on Conv L (mid)
    {0.25, k0dB},              // MS Encoder
    {0.75, k0dB},              // MS Decoder
};

// Starting from the earlier values demands that a program leaves alone what it does not own: the
// bypass and the indicator ids 200 to 205 must be as they were.
void expectProgram(VornController& controller, int32 index, const Values& before)
{
    const ExpectedProgram& program = kExpectedPrograms[index];
    Values expected = before;
    expected[kModeId] = program.mode;
    for (ParamID id = kIn1Id; id <= kConv2Id; ++id)
    {
        expected[id] = id == kConv1Id ? program.conv1 : k0dB;
    }
    for (ParamID id = kMuteIn1Id; id <= kSwapConvId; ++id)
    {
        expected[id] = 0.0;
    }
    Values got = valuesOf(controller);
    expected[kBankId] = got[kBankId]; // checked by the caller
    EXPECT_EQ(expected, got);
}

} // namespace

// Exactly 0 picks the first program and exactly 1 the last, so the largest double below 1 still
// picks program 2. In between, the rows up to 1/3 give program 1 and those from 0.5 give program
// 2.
TEST_F(Mirror, ChoosingAProgramSetsItsValuesAndAsksForOneRestart)
{
    struct Case
    {
        double value;
        int32 program;
        // The Bank parameter keeps the value as given, limited to 0 to 1, and NaN becomes 0. The
        // program is picked from the value before that limit: -0.3 is stored as 0 yet picks
        // program 1, and 1.5 is stored as 1 yet picks program 2.
        ParamValue stored;
    } cases[] = {
        {0.0, 0, 0.0},
        {1.0 / 3.0, 1, 1.0 / 3.0},
        {2.0 / 3.0, 2, 2.0 / 3.0},
        {1.0, 3, 1.0},
        {0.2, 1, 0.2},
        {0.5, 2, 0.5},
        {0.8, 2, 0.8},
        {std::nextafter(1.0, 0.0), 2, std::nextafter(1.0, 0.0)},
        {kNaN, 0, 0.0},
        {-0.3, 1, 0.0},
        {1.5, 2, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Done again for each case, or values left by the previous program could pass for this
        // one's.
        scramble(*controller);
        const Values before = valuesOf(*controller);
        handler->clear();
        EXPECT_EQ(kResultOk, controller->setParamNormalized(kBankId, c.value));
        expectProgram(*controller, c.program, before);
        EXPECT_EQ(c.stored, controller->getParamNormalized(kBankId));
        // One request covers all 22 values the program sets, not one for each.
        EXPECT_EQ(1, restarts());
    }
}

TEST_F(Mirror, TheSameProgramTwiceIsAppliedTwice)
{
    ASSERT_EQ(kResultOk, controller->setParamNormalized(kBankId, 1.0 / 3.0));
    // Moves one value away from the program. Choosing the program again must bring Conv 1 back
    // from 0.1 to 7/12, although the Bank value itself does not change.
    ASSERT_EQ(kResultOk, controller->setParamNormalized(kConv1Id, 0.1));
    const Values before = valuesOf(*controller);
    ASSERT_EQ(kResultOk, controller->setParamNormalized(kBankId, 1.0 / 3.0));
    expectProgram(*controller, 1, before);
    EXPECT_EQ(2, restarts());
}

TEST_F(Mirror, OtherParametersAreSetAloneWithoutRestart)
{
    scramble(*controller);
    Values expected = valuesOf(*controller);
    EXPECT_EQ(kResultOk, controller->setParamNormalized(kModeId, 0.3));
    // The mode is kept as 0.3, not moved to the nearest step, and the indicators do not follow:
    // they stay scrambled.
    expected[kModeId] = 0.3;
    EXPECT_EQ(expected, valuesOf(*controller));
    // 124 and 99 are the ids just outside 100 to 123; an unknown id is refused and changes
    // nothing.
    EXPECT_EQ(kResultFalse, controller->setParamNormalized(124, 0.0));
    EXPECT_EQ(kResultFalse, controller->setParamNormalized(99, 1.0));
    EXPECT_EQ(expected, valuesOf(*controller));
    EXPECT_EQ(0, restarts());
}

// The restart request is the only step that needs a handler, so its absence must neither stop the
// program nor make the call fail.
TEST(Programs, WithoutAHandlerTheValuesAreStillSet)
{
    auto controller = IPtr<VornController>::adopt(new VornController);
    auto host = vst3host::HostApplication::make();
    ASSERT_EQ(kResultOk, controller->initialize(host->unknown()));
    scramble(*controller);
    const Values before = valuesOf(*controller);
    EXPECT_EQ(kResultOk, controller->setParamNormalized(kBankId, 2.0 / 3.0));
    expectProgram(*controller, 2, before);
    controller->terminate();
}

// Checks both times without parameters: before initialize and after terminate. Choosing a program
// is refused then, and no restart may be requested for values that were not set.
TEST(Programs, NoProgramWithoutParameters)
{
    auto handler = ComponentHandler::make();
    auto controller = IPtr<VornController>::adopt(new VornController);
    controller->setComponentHandler(handler.get());
    EXPECT_EQ(kResultFalse, controller->setParamNormalized(kBankId, 1.0));

    auto host = vst3host::HostApplication::make();
    ASSERT_EQ(kResultOk, controller->initialize(host->unknown()));
    ASSERT_EQ(kResultOk, controller->terminate());
    // Terminating an EditController drops its handler. Set again here, it would record a wrongly
    // sent restart, so the empty event list below proves that none was sent.
    controller->setComponentHandler(handler.get());
    EXPECT_EQ(kResultFalse, controller->setParamNormalized(kBankId, 1.0));
    EXPECT_TRUE(handler->events().empty());
}
