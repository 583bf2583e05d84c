// The controller's own answers and the base answers hosts rely on, before and after initialize.
#include "hosttest.h"

#include "host/componenthandler.h"
#include "host/memorystream.h"
#include "vst/iplugview.h"

#include <algorithm>

namespace hosttest
{
namespace
{

// The program list's id; also the program-change parameter's.
constexpr ProgramListID kBankListId = 123;

// Holds one controller through two of its interfaces. SetUp leaves it uninitialized, so a test can
// look at the new object and call initialize when it wants. The initialized flag tells TearDown
// whether terminate is still due; a test that terminates by itself must clear it, or terminate
// runs twice.
class ControllerTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the controller would be created on a half-built fixture.
        if (HasFatalFailure())
        {
            return;
        }
        controller = createController();
        ASSERT_TRUE(controller) << "no controller";
        units = queryFace<IUnitInfo>(controller.get());
        ASSERT_TRUE(units) << "the controller does not answer IUnitInfo";
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp failed. The flag is still false then, so an empty
        // controller pointer is not called.
        if (initialized)
        {
            EXPECT_RESULT(kResultOk, controller->terminate());
        }
        // Both references go before the base fixture cleans up, so the controller does not outlive
        // what the base set up.
        units.reset();
        controller.reset();
        HostTest::TearDown();
    }

    void initialize()
    {
        ASSERT_RESULT(kResultOk, controller->initialize(host->unknown()));
        // Set only after success: a controller that refused initialize is not terminated.
        initialized = true;
    }

    IPtr<IEditController> controller;
    IPtr<IUnitInfo> units;
    bool initialized = false;
};

TEST_F(ControllerTest, EmptyBeforeInitialize)
{
    EXPECT_EQ(0, controller->getParameterCount());
    EXPECT_EQ(0, units->getUnitCount());
    EXPECT_EQ(0, units->getProgramListCount());
    EXPECT_EQ(kRootUnitId, units->getSelectedUnit());
}

// Ids just outside the parameter range; the host's buffers must come back as they went in.
TEST_F(ControllerTest, UnknownIdsLeaveTheHostsBuffersAlone)
{
    // The order matters: the first pass needs the new controller, and the second initializes that
    // same object.
    for (bool afterInitialize : {false, true})
    {
        if (afterInitialize)
        {
            initialize();
        }
        for (ParamID id : {99u, 124u})
        {
            SCOPED_TRACE(std::string(afterInitialize ? "initialized, id " : "new, id ") +
                         std::to_string(id));
            String128 text;
            // Fills every unit, so even a lone terminating zero is noticed.
            std::fill(std::begin(text), std::end(text), u'#');
            EXPECT_RESULT(kResultFalse, controller->getParamStringByValue(id, 0.5, text));
            EXPECT_TRUE(std::all_of(std::begin(text), std::end(text),
                                    [](char16 unit) { return unit == u'#'; }))
                << "the string was written";

            // A readable number, so the refusal must come from the id and not from the text. The
            // parsed 0.5 would also differ from the 0.125 set below.
            char16 typed[] = u"0.5";
            ParamValue value = 0.125;
            EXPECT_RESULT(kResultFalse, controller->getParamValueByString(id, typed, value));
            EXPECT_EQ(0.125, value) << "the value was written";
        }
    }
}

TEST_F(ControllerTest, UnitByBusNamesTheRootForEventInputZeroOnly)
{
    struct Row
    {
        const char* name;
        MediaType type;
        BusDirection dir;
        int32 bus;
        int32 channel;
        tresult result;
    };
    // Only the first row is accepted. Each of the next four changes one argument of it, so each
    // argument is shown to matter; the last changes three.
    const Row rows[] = {
        {"event input 0, channel 0", kEvent, kInput, 0, 0, kResultOk},
        {"audio input 0, channel 0", kAudio, kInput, 0, 0, kResultFalse},
        {"event output 0, channel 0", kEvent, kOutput, 0, 0, kResultFalse},
        {"event input 1, channel 0", kEvent, kInput, 1, 0, kResultFalse},
        {"event input 0, channel 1", kEvent, kInput, 0, 1, kResultFalse},
        {"audio output 0, channel 1", kAudio, kOutput, 0, 1, kResultFalse},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // 77 is not the root unit's id, so a write on refusal shows, and so does a missing write
        // on success.
        UnitID unit = 77;
        EXPECT_RESULT(row.result,
                      units->getUnitByBus(row.type, row.dir, row.bus, row.channel, unit));
        EXPECT_EQ(row.result == kResultOk ? kRootUnitId : 77, unit);
    }
}

TEST_F(ControllerTest, OwnStateIsNotImplementedAndTheStreamIsUntouched)
{
    initialize();
    auto stream = vst3host::MemoryStream::make(std::vector<uint8>{1, 2, 3, 4});
    EXPECT_RESULT(kNotImplemented, controller->setState(stream.get()));
    EXPECT_RESULT(kNotImplemented, controller->getState(stream.get()));
    // The stream records the calls made on it, so even a read whose result was thrown away would
    // show.
    EXPECT_TRUE(stream->calls().empty()) << "the stream was used";
}

TEST_F(ControllerTest, ComponentHandlerIsKeptUntilClearedOrTerminated)
{
    auto handler = vst3host::ComponentHandler::make();
    initialize();
    EXPECT_RESULT(kResultOk, controller->setComponentHandler(handler.get()));
    // One reference is the test's own, the other the controller's.
    EXPECT_EQ(2u, references(handler->unknown())) << "a kept handler holds a reference";
    // Hosts clear the handler with null at teardown.
    EXPECT_RESULT(kResultOk, controller->setComponentHandler(nullptr));
    EXPECT_EQ(1u, references(handler->unknown()));

    // Set again and this time not cleared, so that terminate itself has to give the reference
    // back.
    EXPECT_RESULT(kResultOk, controller->setComponentHandler(handler.get()));
    EXPECT_RESULT(kResultOk, controller->terminate());
    // Keeps TearDown from terminating a second time.
    initialized = false;
    EXPECT_EQ(1u, references(handler->unknown())) << "terminate kept the handler";
    EXPECT_TRUE(handler->events().empty())
        << "calls reached the handler: " << vst3host::describe(handler->events().front());
}

TEST_F(ControllerTest, NoViewButTheEditor)
{
    initialize();
    // Near misses of the SDK's view name "editor": empty, other case, longer, and a different
    // word.
    for (const char* name : {"", "Editor", "editor2", "view"})
    {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        IPlugView* view = controller->createView(name);
        EXPECT_EQ(nullptr, view);
        // A view returned here would carry a reference for the caller, so it is released even
        // though the test has already failed.
        if (view)
        {
            view->release();
        }
    }
}

TEST_F(ControllerTest, BaseAnswersForIdsWithoutParameter)
{
    initialize();
    EXPECT_EQ(0.3, controller->normalizedParamToPlain(99, 0.3));
    // 7.5 lies outside 0 to 1 and must come back unclamped: without a parameter both conversions
    // return their input.
    EXPECT_EQ(7.5, controller->plainParamToNormalized(124, 7.5));
    EXPECT_EQ(0.0, controller->getParamNormalized(99));
}

TEST_F(ControllerTest, KnobModeHelpAndUnitSelection)
{
    // Queried before initialize: which interfaces the object answers does not depend on its stage.
    auto controller2 = queryFace<IEditController2>(controller.get());
    ASSERT_TRUE(controller2);
    initialize();
    EXPECT_RESULT(kResultOk, controller2->setKnobMode(kLinearMode));
    EXPECT_RESULT(kResultFalse, controller2->openHelp(true));
    EXPECT_RESULT(kResultFalse, controller2->openAboutBox(false));
    EXPECT_RESULT(kResultFalse, units->hasProgramPitchNames(kBankListId, 0));
    EXPECT_RESULT(kResultFalse, units->setUnitProgramData(kBankListId, 0, nullptr));
    // 5 differs from the root id reported by a new controller, so the next line shows that the
    // selection was stored.
    EXPECT_RESULT(kResultOk, units->selectUnit(5));
    EXPECT_EQ(5, units->getSelectedUnit());
}

TEST_F(ControllerTest, TerminateThenInitializeAgain)
{
    initialize();
    EXPECT_RESULT(kResultOk, controller->terminate());
    // Cleared before the second initialize, which sets it again on success; TearDown then checks
    // that the second run also ends with kResultOk.
    initialized = false;
    EXPECT_EQ(0, controller->getParameterCount());
    EXPECT_EQ(0, units->getUnitCount());
    initialize();
}

} // namespace
} // namespace hosttest
