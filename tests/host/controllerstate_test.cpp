// The controller must show what the processor plays: after a project is reopened (the saved
// bytes go to the processor's setState and to the controller's setComponentState), and after a
// program is chosen (the controller applies it, the host sends the changed values on).
// Everything goes through the binary interface.
#include "hosttest.h"

#include "host/audiobus.h"
#include "host/componenthandler.h"
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "host/programchange.h"
#include "host/text.h"

#include <cstring>
#include <map>
#include <vector>

namespace hosttest
{
namespace
{

using Values = std::map<ParamID, ParamValue>;

// The saved state written out here, independently of the module: 24 little-endian values for
// the ids 100 to 123, floats (dB) for 102 to 107.
struct SavedState
{
    int32 ints[24] = {};
    float gains[6] = {}; // ids 102 to 107

    std::vector<uint8> bytes() const
    {
        std::vector<uint8> out;
        for (int32 k = 0; k < 24; ++k)
        {
            uint32 bits = 0;
            if (k >= 2 && k < 8)
            {
                std::memcpy(&bits, &gains[k - 2], sizeof(bits));
            }
            else
            {
                std::memcpy(&bits, &ints[k], sizeof(bits));
            }
            for (int byte = 0; byte < 4; ++byte)
            {
                out.push_back(static_cast<uint8>(bits >> (8 * byte)));
            }
        }
        return out;
    }
};

// The gain law's decibels-to-normalised step, in single precision.
ParamValue normalizedOf(float db)
{
    return (db + 24.0f) * 0.027777778f;
}

SavedState newProcessorsState()
{
    SavedState state;
    state.ints[1] = 2; // Inline
    return state;
}

// Encoder, In swapped, some gains and switches on, program 2 stored.
SavedState editedState()
{
    SavedState state;
    state.ints[0] = 1;
    state.ints[1] = 0;
    const float gains[6] = {-3.0f, 12.0f, -24.0f, 6.0f, 0.0f, -6.0f};
    std::memcpy(state.gains, gains, sizeof(gains));
    state.ints[108 - 100] = 1; // mute In L
    state.ints[119 - 100] = 1; // polarity Conv R
    state.ints[120 - 100] = 1; // swap In
    state.ints[123 - 100] = 2; // "MS Encoder"
    return state;
}

Values mirrorOfNewState()
{
    Values values;
    for (ParamID id = 100; id <= 123; ++id)
    {
        values[id] = 0.0;
    }
    values[101] = 1.0;
    for (ParamID id = 102; id <= 107; ++id)
    {
        values[id] = normalizedOf(0.0f);
    }
    // Inline: L R on In and Out, M S on Conv.
    const ParamValue codes[6] = {0, 0.25, 0, 0.25, 0.5, 0.75};
    for (int i = 0; i < 6; ++i)
    {
        values[200 + i] = codes[i];
    }
    return values;
}

Values mirrorOfEditedState()
{
    Values values;
    for (ParamID id = 100; id <= 123; ++id)
    {
        values[id] = 0.0;
    }
    values[100] = 1.0;
    values[101] = 0.0;
    values[102] = normalizedOf(-3.0f);
    values[103] = 1.0;
    values[104] = 0.0;
    values[105] = normalizedOf(6.0f);
    values[106] = normalizedOf(0.0f);
    values[107] = 0.5;
    values[108] = 1.0;
    values[119] = 1.0;
    values[120] = 1.0;
    values[123] = 2.0 / 3.0;
    // Encoder (L R in, M S out, Conv off) with the In pair exchanged.
    const ParamValue codes[6] = {0.25, 0, 0.5, 0.75, 1, 1};
    for (int i = 0; i < 6; ++i)
    {
        values[200 + i] = codes[i];
    }
    return values;
}

class ControllerStateTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        controller = createController();
        ASSERT_TRUE(controller) << "no controller";
        ASSERT_RESULT(kResultOk, controller->initialize(host->unknown()));
        ASSERT_RESULT(kResultOk, controller->setComponentHandler(handler.get()));
    }

    void TearDown() override
    {
        if (controller)
        {
            controller->setComponentHandler(nullptr);
            EXPECT_RESULT(kResultOk, controller->terminate());
            controller.reset();
        }
        ProcessorTest::TearDown();
    }

    Values controllerValues()
    {
        Values values;
        const int32 count = controller->getParameterCount();
        for (int32 index = 0; index < count; ++index)
        {
            ParameterInfo info = {};
            EXPECT_RESULT(kResultOk, controller->getParameterInfo(index, info));
            values[info.id] = controller->getParamNormalized(info.id);
        }
        return values;
    }

    std::vector<uint8> processorState()
    {
        auto stream = vst3host::MemoryStream::make();
        EXPECT_RESULT(kResultOk, component->getState(stream.get()));
        return stream->bytes();
    }

    void giveController(const std::vector<uint8>& bytes)
    {
        auto stream = vst3host::MemoryStream::make(bytes);
        EXPECT_RESULT(kResultOk, controller->setComponentState(stream.get()));
    }

    IPtr<IEditController> controller;
    IPtr<vst3host::ComponentHandler> handler = vst3host::ComponentHandler::make();
};

TEST_F(ControllerStateTest, HandBuiltStatesGiveTheMirroredValues)
{
    struct Case
    {
        const char* name;
        SavedState state;
        Values expected;
    } cases[] = {
        {"a new processor's state", newProcessorsState(), mirrorOfNewState()},
        {"an edited state", editedState(), mirrorOfEditedState()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        giveController(c.state.bytes());
        EXPECT_EQ(c.expected, controllerValues());
    }
    EXPECT_TRUE(handler->events().empty())
        << "a restored state is not reported back: " << vst3host::describe(handler->events()[0]);
}

TEST_F(ControllerStateTest, ANewProcessorsSavedStateLeavesTheControllerAtItsMirror)
{
    initialize();
    const std::vector<uint8> saved = processorState();
    ASSERT_EQ(newProcessorsState().bytes(), saved);
    giveController(saved);
    EXPECT_EQ(mirrorOfNewState(), controllerValues());
}

TEST_F(ControllerStateTest, ReopenedProjectShowsWhatTheProcessorSaved)
{
    initialize();
    const std::vector<uint8> project = editedState().bytes();
    auto restore = vst3host::MemoryStream::make(project);
    ASSERT_RESULT(kResultOk, component->setState(restore.get()));
    giveController(project);

    // Saved again without a change, the processor gives the same bytes, and a controller that
    // is handed them shows the same values.
    const std::vector<uint8> saved = processorState();
    EXPECT_EQ(project, saved);
    giveController(saved);
    EXPECT_EQ(mirrorOfEditedState(), controllerValues());
}

TEST_F(ControllerStateTest, AShortStateChangesNoParameter)
{
    giveController(editedState().bytes());
    const Values before = controllerValues();
    std::vector<uint8> bytes = newProcessorsState().bytes();
    bytes.pop_back();
    auto stream = vst3host::MemoryStream::make(bytes);
    EXPECT_RESULT(kResultFalse, controller->setComponentState(stream.get()));
    EXPECT_EQ(before, controllerValues());
}

TEST_F(ControllerStateTest, ChoosingMSEncoderMakesTheProcessorEncode)
{
    initialize();
    ProcessSetup setup = {kRealtime, kSample32, 64, 48000.0};
    ASSERT_RESULT(kResultOk, processor->setupProcessing(setup));
    ASSERT_RESULT(kResultOk, component->setActive(true));

    const vst3host::ProgramChoice misspelt =
        vst3host::chooseProgram(*controller, *handler, "ms encoder");
    EXPECT_NE("", misspelt.error) << "program names are matched exactly";
    EXPECT_TRUE(misspelt.changes.empty());

    const vst3host::ProgramChoice choice =
        vst3host::chooseProgram(*controller, *handler, "MS Encoder");
    ASSERT_EQ("", choice.error);
    // From the defaults only the program index and the mode differ.
    std::map<ParamID, ParamValue> sent;
    for (const auto& change : choice.changes)
    {
        sent[change.id] = change.points.back().value;
    }
    const std::map<ParamID, ParamValue> expectedSent = {{101, 0.25}, {123, 2.0 / 3.0}};
    EXPECT_EQ(expectedSent, sent);

    constexpr int32 kSamples = 16;
    std::vector<float> left(kSamples, 0.5f), right(kSamples, 0.25f);
    std::vector<float> outLeft(kSamples, 9.f), outRight(kSamples, 9.f);
    float* ins[2] = {left.data(), right.data()};
    float* outs[2] = {outLeft.data(), outRight.data()};
    AudioBusBuffers input = {};
    vst3host::setChannels(input, ins, 2);
    AudioBusBuffers output = {};
    vst3host::setChannels(output, outs, 2);
    auto changes = vst3host::ParameterChanges::make(choice.changes);
    auto indicators = vst3host::ParameterChanges::make();
    ProcessData data = {};
    data.processMode = kRealtime;
    vst3host::setMainBuses<float>(data, input, output, kSamples);
    data.inputParameterChanges = changes.get();
    data.outputParameterChanges = indicators.get();
    ASSERT_RESULT(kResultOk, processor->process(data));

    for (int32 i = 0; i < kSamples; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(0.375f, outLeft[static_cast<size_t>(i)]) << "mid: (L + R) / 2";
        EXPECT_FLOAT_EQ(0.125f, outRight[static_cast<size_t>(i)]) << "side: (L - R) / 2";
    }
    // The indicators the processor reports, handed on as a host does, show the Encoder row.
    const char* shown[6] = {"L", "R", "M", "S", "off", "off"};
    for (ParamID id = 200; id <= 205; ++id)
    {
        SCOPED_TRACE(id);
        vst3host::ParamValueQueue* queue = indicators->find(id);
        ASSERT_NE(nullptr, queue);
        ASSERT_FALSE(queue->points().empty());
        const ParamValue code = queue->points().back().value;
        EXPECT_RESULT(kResultOk, controller->setParamNormalized(id, code));
        String128 text = {};
        EXPECT_RESULT(kResultOk, controller->getParamStringByValue(
                                     id, controller->getParamNormalized(id), text));
        EXPECT_EQ(shown[id - 200], vst3host::fixedText(text));
    }
    EXPECT_RESULT(kResultOk, component->setActive(false));
}

} // namespace
} // namespace hosttest
