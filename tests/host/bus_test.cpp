// Buses and arrangements as hosts read and propose them.
#include "hosttest.h"

#include "host/text.h"

#include <cstring>
#include <vector>

namespace hosttest
{
namespace
{

// Checks the audio buses a processor shows its host: how many there are, the full record of each,
// and which speaker arrangements it accepts. The tables name what is expected and the fixture's
// helpers compare a live component with them. Each test first brings the component to one stage
// (new, initialized, terminated, after a proposal) and then runs the same helpers. Bus queries and
// proposals succeed only between initialize and terminate, so most tests call initialize first,
// and the others check the refusal.
struct CountRow
{
    MediaType type;
    BusDirection dir;
    int32 count;
};

const CountRow initializedCounts[] = {
    {kAudio, kInput, 1},
    {kAudio, kOutput, 1},
    {kEvent, kInput, 0},
    {kEvent, kOutput, 0},
};

struct BusRow
{
    BusDirection dir;
    const char* name;
};

// Gives the loops both directions; the name is the text the bus must report and also the trace
// label.
const BusRow mainBuses[] = {
    {kInput, "Audio Input"},
    {kOutput, "Audio Output"},
};

// Label for a failure trace: where(kEvent, kInput) gives "event input 0". Anything but kAudio
// reads as event, and anything but kInput as output.
std::string where(MediaType type, BusDirection dir, int32 index = 0)
{
    return std::string(type == kAudio ? "audio " : "event ") +
           (dir == kInput ? "input " : "output ") + std::to_string(index);
}

class BusTest : public ProcessorTest
{
protected:
    // audio is the count wanted in each direction, 0 or 1 depending on the stage. Event buses must
    // count 0 at every stage, so the caller does not pass them.
    void expectCounts(int32 audio)
    {
        for (const CountRow& row : initializedCounts)
        {
            SCOPED_TRACE(where(row.type, row.dir));
            EXPECT_EQ(row.type == kAudio ? audio : 0, component->getBusCount(row.type, row.dir));
        }
    }

    // The bus's whole record; every field is written over the 0xEE filling.
    void expectMainBus(const BusRow& row, int32 channels)
    {
        BusInfo bus;
        std::memset(&bus, 0xEE, sizeof(bus));
        // A failed query leaves the helper here, so the filling is not compared field by field.
        ASSERT_RESULT(kResultOk, component->getBusInfo(kAudio, row.dir, 0, bus));
        EXPECT_EQ(kAudio, bus.mediaType);
        EXPECT_EQ(row.dir, bus.direction);
        EXPECT_EQ(channels, bus.channelCount);
        const size_t length = std::strlen(row.name);
        // Must come before bus.name[length] is read below: it keeps that index inside the 128
        // units.
        ASSERT_LT(length, 128u);
        EXPECT_EQ(row.name, vst3host::fixedText(bus.name));
        // Without a written terminator this unit would still hold the 0xEE filling.
        EXPECT_EQ(0, bus.name[length]) << "name not terminated";
        EXPECT_EQ(kMain, bus.busType);
        // Compares the whole word, so an additional flag fails as well as a missing one.
        EXPECT_EQ(static_cast<uint32>(BusInfo::kDefaultActive), bus.flags);
    }

    void expectArrangement(BusDirection dir, SpeakerArrangement expected)
    {
        // All bits set matches no arrangement expected here, so a getter that answers kResultOk
        // without writing is caught.
        SpeakerArrangement arrangement = ~0ULL;
        EXPECT_RESULT(kResultOk, processor->getBusArrangement(dir, 0, arrangement));
        EXPECT_EQ(expected, arrangement);
    }
};

TEST_F(BusTest, NoBusesBeforeInitialize)
{
    expectCounts(0);
    BusInfo bus = {};
    // Index 0 is refused too, because no bus exists yet; the same query succeeds after initialize.
    EXPECT_RESULT(kInvalidArgument, component->getBusInfo(kAudio, kInput, 0, bus));
    SpeakerArrangement arrangement = 0;
    EXPECT_RESULT(kInvalidArgument, processor->getBusArrangement(kOutput, 0, arrangement));
}

TEST_F(BusTest, OneStereoMainBusEachWay)
{
    initialize();
    expectCounts(1);
    for (const BusRow& row : mainBuses)
    {
        SCOPED_TRACE(row.name);
        expectMainBus(row, 2);
        expectArrangement(row.dir, SpeakerArr::kStereo);
    }
}

TEST_F(BusTest, BusesThatDoNotExistAreInvalidArguments)
{
    initialize();
    struct Row
    {
        MediaType type;
        BusDirection dir;
        int32 index;
    };
    // Index 1 is one past the single audio bus, and -1 catches a check of the upper bound alone.
    // Event index 0 is already out of range, as there are no event buses.
    for (const Row& row : {Row{kAudio, kInput, 1}, Row{kAudio, kOutput, 1}, Row{kAudio, kInput, -1},
                           Row{kEvent, kInput, 0}, Row{kEvent, kOutput, 0}})
    {
        SCOPED_TRACE(where(row.type, row.dir, row.index));
        BusInfo bus = {};
        EXPECT_RESULT(kInvalidArgument, component->getBusInfo(row.type, row.dir, row.index, bus));
    }
    SpeakerArrangement arrangement = 0;
    EXPECT_RESULT(kInvalidArgument, processor->getBusArrangement(kInput, 1, arrangement));
}

TEST_F(BusTest, SecondInitializeIsRefusedAndAddsNoBus)
{
    initialize();
    // If the refused call still added its buses, the count below would be 2.
    EXPECT_RESULT(kResultFalse, component->initialize(host->unknown()));
    expectCounts(1);
}

TEST_F(BusTest, TerminateReleasesTheBusesAndInitializeAddsThemAgain)
{
    initialize();
    SpeakerArrangement mono = SpeakerArr::kMono;
    // Mono is agreed first so that stereo after the second initialize can only come from new
    // buses. Left at stereo, kept buses would look the same.
    ASSERT_RESULT(kResultOk, processor->setBusArrangements(&mono, 1, &mono, 1));
    EXPECT_RESULT(kResultOk, component->terminate());
    expectCounts(0);
    initialize();
    expectCounts(1);
    // New buses: the arrangement agreed before does not carry over.
    for (const BusRow& row : mainBuses)
    {
        SCOPED_TRACE(row.name);
        expectMainBus(row, 2);
        expectArrangement(row.dir, SpeakerArr::kStereo);
    }
}

TEST_F(BusTest, ActivatingTheMainBuses)
{
    initialize();
    // A scanner activates every audio bus and asserts kResultOk.
    for (const BusRow& row : mainBuses)
    {
        SCOPED_TRACE(row.name);
        EXPECT_RESULT(kResultOk, component->activateBus(kAudio, row.dir, 0, true));
        EXPECT_RESULT(kResultOk, component->activateBus(kAudio, row.dir, 0, false));
    }
}

// One proposal and its outcome. The list lengths are passed as the bus counts, so {stereo, stereo}
// proposes two inputs. For refused rows channels is not read.
struct ArrangementRow
{
    const char* name;
    std::vector<SpeakerArrangement> inputs;
    std::vector<SpeakerArrangement> outputs;
    tresult result;
    int32 channels; // what both buses report when accepted
};

TEST_F(BusTest, ArrangementProposals)
{
    const SpeakerArrangement stereo = SpeakerArr::kStereo;
    const SpeakerArrangement mono = SpeakerArr::kMono;
    const SpeakerArrangement surround = SpeakerArr::k51;
    const ArrangementRow rows[] = {
        {"stereo to stereo", {stereo}, {stereo}, kResultOk, 2},
        {"mono to mono", {mono}, {mono}, kResultOk, 1},
        {"5.1 to 5.1", {surround}, {surround}, kResultOk, 6},
        // One host builds arrangements as (1 << channels) - 1, sending 0x1 for one channel.
        {"one channel as 0x1", {0x1}, {0x1}, kResultOk, 1},
        {"stereo to mono", {stereo}, {mono}, kResultFalse, 0},
        {"mono to stereo", {mono}, {stereo}, kResultFalse, 0},
        {"two inputs, one output", {stereo, stereo}, {stereo}, kResultFalse, 0},
        {"one input, two outputs", {stereo}, {stereo, stereo}, kResultFalse, 0},
        {"no input, no output", {}, {}, kResultFalse, 0},
    };
    initialize();
    for (const ArrangementRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Start each row from stereo so a refusal is seen to change nothing.
        SpeakerArrangement reset = SpeakerArr::kStereo;
        ASSERT_RESULT(kResultOk, processor->setBusArrangements(&reset, 1, &reset, 1));

        // Null pointers with a count of 0, as one host passes them.
        auto inputs = row.inputs;
        // Copies, because the rows are const and setBusArrangements takes pointers to non-const
        // values.
        auto outputs = row.outputs;
        EXPECT_RESULT(row.result,
                      processor->setBusArrangements(inputs.empty() ? nullptr : inputs.data(),
                                                    static_cast<int32>(inputs.size()),
                                                    outputs.empty() ? nullptr : outputs.data(),
                                                    static_cast<int32>(outputs.size())));
        const bool accepted = row.result == kResultOk;
        for (const BusRow& bus : mainBuses)
        {
            SCOPED_TRACE(bus.name);
            // A refused row must still show the 2 channels of the reset.
            expectMainBus(bus, accepted ? row.channels : 2);
            // An accepted value must come back exactly as sent: the 0x1 row expects 0x1, not
            // kMono. inputs[0] serves both directions since accepted rows propose the same on each
            // side, and the row with empty lists is refused, so it is not indexed.
            expectArrangement(bus.dir, accepted ? row.inputs[0] : SpeakerArr::kStereo);
        }
    }
}

TEST_F(BusTest, ProposalsBeforeInitializeAreRefused)
{
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // Stereo to stereo is accepted once initialized, so the refusal here comes from the missing
    // initialize alone.
    EXPECT_RESULT(kResultFalse, processor->setBusArrangements(&stereo, 1, &stereo, 1));
    expectCounts(0);
}

} // namespace
} // namespace hosttest
