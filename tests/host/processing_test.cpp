// Set-up answers of the processor: sample sizes, processing set-up, activation, and the orders
// in which hosts make those calls.
#include "hosttest.h"

#include <cstring>
#include <functional>

namespace hosttest
{
namespace
{

using ProcessingTest = ProcessorTest;

// Runs after initialize. In the VST 3 headers kSample32 is 0 and kSample64 is 1, so 2 is the first
// value above the valid range and -1 the first below it. Testing both ends catches a check that
// looks at one bound only.
TEST_F(ProcessingTest, SampleSizes)
{
    struct Row
    {
        int32 size;
        tresult result;
    };
    initialize();
    // The trace names the size of a failing row, and because the check is an EXPECT, the remaining
    // rows still run.
    for (const Row& row : {Row{kSample32, kResultTrue}, Row{kSample64, kResultTrue},
                           Row{2, kResultFalse}, Row{-1, kResultFalse}})
    {
        SCOPED_TRACE(row.size);
        EXPECT_RESULT(row.result, processor->canProcessSampleSize(row.size));
    }
}

TEST_F(ProcessingTest, SetupProcessingRefusesASampleSizeItCannotProcess)
{
    initialize();
    // Pairs a requested size with the answer to setupProcessing. The rows share one processor, so
    // they form a sequence and are not independent cases.
    struct Row
    {
        int32 size;
        tresult result;
    };
    // In this order: the refusal comes after a 64-bit set-up, which it must leave in force.
    for (const Row& row : {Row{kSample64, kResultOk}, Row{2, kResultFalse},
                           Row{kSample32, kResultOk}, Row{-1, kResultFalse}})
    {
        SCOPED_TRACE(row.size);
        // Only the sample size changes between rows. Mode, block size and rate stay at ordinary
        // values, so a refusal can come from nothing but the size.
        ProcessSetup setup = {kRealtime, row.size, 512, 44100.0};
        EXPECT_RESULT(row.result, processor->setupProcessing(setup));
    }
}

// These answers don't depend on buses or settings. setIoMode is asked before initialize because
// that is where the VST 3 call order puts it.
TEST_F(ProcessingTest, FixedAnswers)
{
    EXPECT_RESULT(kNotImplemented, component->setIoMode(kAdvanced)); // before initialize
    initialize();
    EXPECT_EQ(0u, processor->getLatencySamples());
    EXPECT_EQ(0u, processor->getTailSamples());
    RoutingInfo in = {kAudio, 0, 0};
    RoutingInfo out = {};
    EXPECT_RESULT(kNotImplemented, component->getRoutingInfo(in, out));
    // Going through true first and false second activates the processor and leaves it inactive at
    // the end. setProcessing must give the same answer in both states.
    for (TBool state : {true, false})
    {
        SCOPED_TRACE(state ? "on" : "off");
        EXPECT_RESULT(kResultOk, component->setActive(state));
        EXPECT_RESULT(kNotImplemented, processor->setProcessing(state));
    }
}

TEST_F(ProcessingTest, ControllerClassBeforeAndAfterInitialize)
{
    // The false pass has to come first, since the same processor serves both passes and initialize
    // is called only in the second.
    for (bool afterInitialize : {false, true})
    {
        SCOPED_TRACE(afterInitialize ? "initialized" : "new");
        if (afterInitialize)
        {
            initialize();
        }
        TUID id;
        // The filler makes a call that returns kResultOk without writing the id fail the
        // comparison below. It also wipes whatever the previous pass left in the same stack
        // memory.
        std::memset(id, 0xEE, sizeof(id));
        ASSERT_RESULT(kResultOk, component->getControllerClassId(id));
        EXPECT_EQ(0, std::memcmp(id, controllerCid, sizeof(id)));
    }
}

// One host call, held back as a function. Building a list of steps calls nothing; replay runs
// them, so the calls happen in list order.
struct Step
{
    const char* call;
    std::function<tresult()> run;
    tresult result;
};

class HostOrderTest : public ProcessorTest
{
protected:
    // Numbers the steps from 1, so a failure reads like "step 3: setupProcessing". A wrong answer
    // is recorded and the replay goes on, which shows how later calls behave after it.
    void replay(std::initializer_list<Step> steps)
    {
        int number = 0;
        for (const Step& step : steps)
        {
            SCOPED_TRACE("step " + std::to_string(++number) + ": " + step.call);
            EXPECT_RESULT(step.result, step.run());
        }
    }

    // Keeps the mode at kRealtime and lets the step choose the rest, in the order sample size,
    // largest block, rate.
    tresult setup(int32 sampleSize, int32 block, double rate)
    {
        ProcessSetup data = {kRealtime, sampleSize, block, rate};
        return processor->setupProcessing(data);
    }
};

// A scanner's probe: activation before any set-up, then again after it.
TEST_F(HostOrderTest, ScannerActivatesBeforeSetup)
{
    initialize();
    // canProcessSampleSize is expected to give kResultOk here and kResultTrue elsewhere; the two
    // have the same value. The buses are switched on between the two activations, while the
    // component is inactive.
    replay({
        {"canProcessSampleSize(32)", [&] { return processor->canProcessSampleSize(kSample32); },
         kResultOk},
        {"setActive(true)", [&] { return component->setActive(true); }, kResultOk},
        {"setupProcessing", [&] { return setup(kSample32, 512, 44100.0); }, kResultOk},
        {"setActive(false)", [&] { return component->setActive(false); }, kResultOk},
        {"activateBus(input)", [&] { return component->activateBus(kAudio, kInput, 0, true); },
         kResultOk},
        {"activateBus(output)", [&] { return component->activateBus(kAudio, kOutput, 0, true); },
         kResultOk},
        {"setActive(true)", [&] { return component->setActive(true); }, kResultOk},
        {"setProcessing(true)", [&] { return processor->setProcessing(true); }, kNotImplemented},
        {"setProcessing(false)", [&] { return processor->setProcessing(false); }, kNotImplemented},
        {"setActive(false)", [&] { return component->setActive(false); }, kResultOk},
    });
}

// A host that sets up at load, arranges after set-up, and activates twice in a row.
TEST_F(HostOrderTest, SetupThenArrangementsThenRepeatedActivation)
{
    initialize();
    // The steps capture this variable by reference and pass its address for both input and output.
    // That works because replay runs them before the variable goes out of scope.
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // The second set-up replaces the first with another rate, block size and sample size, so
    // nothing may be fixed by the first call. Repeating an activation or deactivation must answer
    // kResultOk, not report that nothing changed.
    replay({
        {"setupProcessing(44100, 1024)", [&] { return setup(kSample32, 1024, 44100.0); },
         kResultOk},
        {"setBusArrangements(stereo)",
         [&] { return processor->setBusArrangements(&stereo, 1, &stereo, 1); }, kResultOk},
        {"setupProcessing(96000, 64, 64-bit)", [&] { return setup(kSample64, 64, 96000.0); },
         kResultOk},
        {"setActive(true)", [&] { return component->setActive(true); }, kResultOk},
        {"setActive(true) again", [&] { return component->setActive(true); }, kResultOk},
        {"setActive(false)", [&] { return component->setActive(false); }, kResultOk},
        {"setActive(false) again", [&] { return component->setActive(false); }, kResultOk},
    });
}

} // namespace
} // namespace hosttest
