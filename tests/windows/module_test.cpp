// The module through its exports and interfaces, driven as a Windows host drives it.
#include "windowstest.h"

#include "vst/iplugview.h"
#include "vst/ivstaudioprocessor.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace wintest;

namespace
{

// Normalized changes for this id go into the processor through its input queue, and the controller
// lists the same id as "Mode", so both classes have to agree on it.
constexpr ParamID modeId = 101;
// The six indicators take consecutive ids from here, 200 to 205, and the processing test derives
// each expected id as this plus the queue's index.
constexpr ParamID firstIndicatorId = 200;

// Base of the other two fixtures. It resolves the exports but calls none of them, so a test
// derived straight from it decides the order of the first calls.
class ModuleTest : public testing::Test
{
protected:
    // A failed ASSERT returns from this function only. A derived SetUp therefore has to ask
    // HasFatalFailure before it uses the pointers checked here.
    void SetUp() override
    {
        module = &LoadedModule::get();
        ASSERT_NE(nullptr, module->handle) << "LoadLibraryW failed, error " << module->loadError;
        ASSERT_NE(nullptr, module->getFactory);
        ASSERT_NE(nullptr, module->initDll);
        ASSERT_NE(nullptr, module->exitDll);
    }

    const LoadedModule* module = nullptr;
};

TEST_F(ModuleTest, InitAndExitAnswerTrueBeforeAndAfterTheFactory)
{
    // Each discovered test is its own process, so these come before any GetPluginFactory.
    EXPECT_TRUE(module->exitDll());
    EXPECT_TRUE(module->initDll());
    // A second init without an exit in between must also answer true, so a host that repeats the
    // call is not refused.
    EXPECT_TRUE(module->initDll());
    IPluginFactory* factory = module->getFactory();
    ASSERT_NE(nullptr, factory);
    // Exit and init run here while a factory is still held. The count of 0 after the release below
    // shows that neither call took or dropped a reference.
    EXPECT_TRUE(module->exitDll());
    EXPECT_TRUE(module->initDll());
    EXPECT_EQ(0u, factory->release());
    EXPECT_TRUE(module->exitDll());
    // One exit more than there were inits, counted from the first exit on, still has to answer
    // true.
    EXPECT_TRUE(module->exitDll());
}

// What the factory must report for one class. The same row is checked against the 8-bit record and
// the UTF-16 record, so the two cannot drift apart.
struct ClassCase
{
    int32 index;
    const unsigned char* cid;
    const char* category;
    const char* name;
    const char16_t* name16;
    uint32 classFlags;
    const char* subCategories;
};

const ClassCase classCases[] = {
    {0, processorCid, "Audio Module Class", "VORN", u"VORN", 1, "Fx|Spatial"},
    {1, controllerCid, "Component Controller Class", "VORNController", u"VORNController", 0, ""},
};

// Looks at the whole array and not just up to the first terminator. The record is filled with 0x55
// beforehand, so a field where only the first byte was cleared answers false. Taking the array by
// reference gives N, and a plain pointer would not compile.
template <size_t N> bool allZero(const char (&field)[N])
{
    for (char c : field)
    {
        if (c != 0)
        {
            return false;
        }
    }
    return true;
}

TEST_F(ModuleTest, FactoryRecordsInTheWindowsLayout)
{
    IPluginFactory* factory = module->getFactory();
    ASSERT_NE(nullptr, factory);
    // The query hands out a reference of its own. Both pointers have to be released at the end
    // before the count can reach 0.
    IPluginFactory3* factory3 = nullptr;
    ASSERT_EQ(resultOk,
              factory->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)));

    PFactoryInfo vendor;
    // The 0x55 fill makes untouched bytes visible: a field the factory leaves alone, or a string
    // it does not terminate, reads as stray 'U' characters instead of passing by luck on zeroed
    // stack memory.
    std::memset(&vendor, 0x55, sizeof(vendor));
    EXPECT_EQ(resultOk, factory3->getFactoryInfo(&vendor));
    EXPECT_STREQ("Dorvane Post", vendor.vendor);
    EXPECT_EQ(16, vendor.flags);
    EXPECT_EQ(2, factory3->countClasses());

    for (const ClassCase& c : classCases)
    {
        SCOPED_TRACE(c.name);
        PClassInfo2 info;
        std::memset(&info, 0x55, sizeof(info));
        ASSERT_EQ(resultOk, factory3->getClassInfo2(c.index, &info));
        // Class ids are raw bytes that may contain zeros, so they are compared as 16 bytes in
        // memory order. An id with the same digits stored in another byte order fails here.
        EXPECT_EQ(0, std::memcmp(c.cid, info.cid, 16));
        EXPECT_EQ(0x7FFFFFFF, info.cardinality);
        EXPECT_STREQ(c.category, info.category);
        EXPECT_STREQ(c.name, info.name);
        EXPECT_EQ(c.classFlags, info.classFlags);
        EXPECT_STREQ(c.subCategories, info.subCategories);
        // The class records leave the vendor empty although the factory's own record names one.
        EXPECT_TRUE(allZero(info.vendor));
        EXPECT_STREQ("2.1.4.121", info.version);
        EXPECT_STREQ("VST 3.6.14", info.sdkVersion);

        PClassInfoW wide;
        std::memset(&wide, 0x55, sizeof(wide));
        ASSERT_EQ(resultOk, factory3->getClassInfoUnicode(c.index, &wide));
        EXPECT_EQ(0, std::memcmp(c.cid, wide.cid, 16));
        // Starts false, so the expectation below passes only if fieldText sets it.
        bool padded = false;
        EXPECT_EQ(std::u16string(c.name16), fieldText(wide.name, PClassInfoW::kNameSize, &padded));
        EXPECT_TRUE(padded);
        EXPECT_EQ(u"2.1.4.121", fieldText(wide.version, PClassInfoW::kVersionSize));
        EXPECT_STREQ(c.category, wide.category);
        EXPECT_EQ(c.classFlags, wide.classFlags);
    }

    // The nearest indices outside the two classes: one below the first and one past the last. Each
    // of the three record calls must refuse both.
    for (int32 index : {-1, 2})
    {
        SCOPED_TRACE(index);
        PClassInfo info;
        PClassInfo2 info2;
        PClassInfoW infoW;
        EXPECT_EQ(invalidArgument, factory3->getClassInfo(index, &info));
        EXPECT_EQ(invalidArgument, factory3->getClassInfo2(index, &info2));
        EXPECT_EQ(invalidArgument, factory3->getClassInfoUnicode(index, &infoW));
    }
    // This drops the reference from queryInterface. The next release is then the last one and can
    // be checked for 0.
    factory3->release();
    EXPECT_EQ(0u, factory->release());
}

TEST_F(ModuleTest, FactoryIsSharedUntilItsLastReleaseThenBuiltAgain)
{
    IPluginFactory* first = module->getFactory();
    // The second call returns the same object with one more reference, so the releases below count
    // 2 to 1 to 0. After the 0 neither pointer may be used again.
    IPluginFactory* second = module->getFactory();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(1u, second->release());
    EXPECT_EQ(0u, first->release());

    // The new factory may well land at the old address, so the test does not compare pointers. It
    // checks that the class list is filled again.
    IPluginFactory* again = module->getFactory();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(2, again->countClasses());
    PClassInfo info;
    ASSERT_EQ(resultOk, again->getClassInfo(1, &info));
    EXPECT_EQ(0, std::memcmp(controllerCid, info.cid, 16));
    EXPECT_EQ(0u, again->release());
}

TEST_F(ModuleTest, CreateInstanceRefusesUnknownClassesAndMissingInterfaces)
{
    IPluginFactory* factory = module->getFactory();
    ASSERT_NE(nullptr, factory);
    unsigned char unknown[16];
    std::memcpy(unknown, processorCid, 16);
    // Flipping one bit of the last byte gives an id that differs from a real one as late as
    // possible. A comparison that stops before the sixteenth byte would take it for the processor.
    unknown[15] ^= 0x01;

    struct Case
    {
        const char* label;
        const unsigned char* cid;
        const char* iid;
    } cases[] = {
        {"unknown class", unknown, IComponent::iid},
        {"processor as controller", processorCid, IEditController::iid},
        {"controller as component", controllerCid, IComponent::iid},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Starts as a non-null address, so the null check below proves that a refused
        // createInstance clears the caller's pointer.
        void* object = &unknown;
        EXPECT_EQ(noInterface, factory->createInstance(bytes(c.cid), c.iid, &object));
        EXPECT_EQ(nullptr, object);
    }
    EXPECT_EQ(0u, factory->release());
}

// Creates the processor object and fetches its second interface, but does not initialize it. Tests
// that need an initialized component call initialize and terminate themselves, and the state test
// works without either.
class ProcessorTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        // The base SetUp returns here even when one of its ASSERTs failed, and getFactory could
        // then be null.
        if (HasFatalFailure())
        {
            return;
        }
        factory = module->getFactory();
        ASSERT_NE(nullptr, factory);
        ASSERT_EQ(resultOk, factory->createInstance(bytes(processorCid), IComponent::iid,
                                                    reinterpret_cast<void**>(&component)));
        ASSERT_EQ(resultOk, component->queryInterface(IAudioProcessor::iid,
                                                      reinterpret_cast<void**>(&processor)));
    }

    // googletest runs TearDown even after SetUp failed or the test was skipped, so each pointer is
    // checked. The processor interface goes first, because it holds a reference on the same object
    // and the component's release could not reach 0 before it.
    void TearDown() override
    {
        if (processor)
        {
            processor->release();
        }
        if (component)
        {
            EXPECT_EQ(0u, component->release());
        }
        if (factory)
        {
            factory->release();
        }
    }

    // The processor's state, or an empty vector when getState is refused.
    std::vector<unsigned char> savedState(tresult* result)
    {
        // A new stream for each call, so one saved state never follows another in the same buffer.
        MemoryStream stream;
        *result = component->getState(&stream);
        return stream.data;
    }

    // A fixture member, so it outlives the releases in TearDown. Its count is 1 while nobody else
    // holds it, which is why the tests expect 2 after initialize and 1 after terminate.
    HostObject<FUnknown> hostContext;
    IPluginFactory* factory = nullptr;
    IComponent* component = nullptr;
    IAudioProcessor* processor = nullptr;
};

TEST_F(ProcessorTest, InterfacesBusesAndSetUpInTheWindowsLayout)
{
    void* object = &hostContext;
    EXPECT_EQ(noInterface, component->queryInterface(IEditController::iid, &object));
    EXPECT_EQ(nullptr, object);

    TUID controller;
    // This is the id a host passes to createInstance to get the matching controller, so it must
    // equal the id of the factory's class 1.
    ASSERT_EQ(resultOk, component->getControllerClassId(controller));
    EXPECT_EQ(0, std::memcmp(controllerCid, controller, 16));

    ASSERT_EQ(resultOk, component->initialize(&hostContext));
    EXPECT_EQ(2u, hostContext.count) << "the processor keeps a reference on its context";
    EXPECT_EQ(1, component->getBusCount(kAudio, kInput));
    EXPECT_EQ(1, component->getBusCount(kAudio, kOutput));
    EXPECT_EQ(0, component->getBusCount(kEvent, kInput));

    struct BusCase
    {
        BusDirection direction;
        const char16_t* name;
    } buses[] = {{kInput, u"Audio Input"}, {kOutput, u"Audio Output"}};
    for (const BusCase& bus : buses)
    {
        SCOPED_TRACE(bus.direction);
        BusInfo info;
        std::memset(&info, 0x55, sizeof(info));
        ASSERT_EQ(resultOk, component->getBusInfo(kAudio, bus.direction, 0, info));
        EXPECT_EQ(kAudio, info.mediaType);
        EXPECT_EQ(bus.direction, info.direction);
        EXPECT_EQ(2, info.channelCount);
        EXPECT_EQ(std::u16string(bus.name), fieldText(info.name, 128));
        EXPECT_EQ(kMain, info.busType);
        EXPECT_EQ(1u, info.flags);
        // Bus 0 is the only one in each direction, so index 1 is already out of range.
        EXPECT_EQ(invalidArgument, component->getBusInfo(kAudio, bus.direction, 1, info));
    }

    // The values next to the two valid sizes are tried on both sides. They answer resultFalse, not
    // an invalid argument.
    const struct
    {
        int32 size;
        tresult result;
    } sizes[] = {{kSample32, resultOk}, {kSample64, resultOk}, {2, resultFalse}, {-1, resultFalse}};
    for (const auto& c : sizes)
    {
        EXPECT_EQ(c.result, processor->canProcessSampleSize(c.size)) << "sample size " << c.size;
    }

    SpeakerArrangement stereo = SpeakerArr::kStereo;
    SpeakerArrangement mono = SpeakerArr::kMono;
    // Stereo in with mono out is refused, and the accepted pair follows, so the arrangement read
    // back below comes after both a refusal and a success.
    EXPECT_EQ(resultFalse, processor->setBusArrangements(&stereo, 1, &mono, 1));
    EXPECT_EQ(resultOk, processor->setBusArrangements(&stereo, 1, &stereo, 1));
    // Zero is not the stereo value, so the comparison passes only if getBusArrangement writes to
    // it.
    SpeakerArrangement arrangement = 0;
    EXPECT_EQ(resultOk, processor->getBusArrangement(kOutput, 0, arrangement));
    EXPECT_EQ(SpeakerArr::kStereo, arrangement);
    EXPECT_EQ(0u, processor->getLatencySamples());

    EXPECT_EQ(resultOk, component->terminate());
    EXPECT_EQ(1u, hostContext.count) << "terminate releases the context";
}

struct ModeCase
{
    const char* label;
    // Three modes spread evenly over 0 to 1: mode index divided by 2, so index 1 is 0.5.
    ParamValue value;
    double indicators[6]; // ids 200 to 205
};

const ModeCase modeCases[] = {
    {"Encoder", 0.0, {0, 0.25, 0.5, 0.75, 1, 1}},
    {"Decoder", 0.5, {0.5, 0.75, 0, 0.25, 1, 1}},
    {"Inline", 1.0, {0, 0.25, 0, 0.25, 0.5, 0.75}},
};

// With every stage at unity: Encoder halves sum and difference, Decoder does not, Inline
// returns its input. The samples are exact in both sample sizes.
void expectedOutput(const ModeCase& mode, double left, double right, double out[2])
{
    // For left 0.5 and right 0.25, Encoder gives 0.375 and 0.125, Decoder gives 0.75 and 0.25, and
    // Inline gives 0.5 and 0.25. Decoding the encoded pair returns the input: 0.375 + 0.125 = 0.5
    // and 0.375 - 0.125 = 0.25. Comparing doubles exactly works because the mode values are
    // literals from the table.
    const double scale = mode.value == 0.0 ? 0.5 : 1.0;
    out[0] = mode.value >= 1.0 ? left : (left + right) * scale;
    out[1] = mode.value >= 1.0 ? right : (left - right) * scale;
}

constexpr int32 blockSize = 7; // not a multiple of four: the loop's tail runs too
// Multiples of 1/8, so sums, differences and their halves are exact even in 32-bit floats, and new
// values should stay such binary fractions. The pairs include a zero difference (0.125, 0.125), a
// zero sum (0.75, -0.75) and a difference of 1.5, which would expose clipping at full scale.
const double inputLeft[blockSize] = {0.5, -0.25, 1.0, 0.125, 0.0, 0.75, -1.0};
const double inputRight[blockSize] = {0.25, 0.5, -0.5, 0.125, 1.0, -0.75, 0.5};

// Answers process's result; the output bus's silence flags go to `flags`.
template <typename Sample>
tresult processBlock(IAudioProcessor* processor, int32 sampleSize, ParameterChanges& in,
                     ParameterChanges& out, Sample (&output)[2][blockSize], uint64& flags)
{
    // The sample type is deduced from the output array, so the caller must pass the sampleSize
    // that matches it. These buffers live only for the one process call.
    Sample input[2][blockSize];
    for (int32 i = 0; i < blockSize; ++i)
    {
        input[0][i] = static_cast<Sample>(inputLeft[i]);
        input[1][i] = static_cast<Sample>(inputRight[i]);
        // No expected sample exceeds 1.5 in magnitude, so a 99 in the results marks a sample that
        // process never wrote.
        output[0][i] = output[1][i] = static_cast<Sample>(99);
    }
    Sample* inputs[2] = {input[0], input[1]};
    Sample* outputs[2] = {output[0], output[1]};
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    // Both channels start out marked silent, one bit each. The caller expects 0, so process has to
    // clear the flags itself.
    outBus.silenceFlags = 3;
    // The choice must be made at compile time: in an ordinary if, both branches would be compiled,
    // and a float pointer array does not convert to the double field or the reverse.
    if constexpr (sizeof(Sample) == 4)
    {
        inBus.channelBuffers32 = inputs;
        outBus.channelBuffers32 = outputs;
    }
    else
    {
        inBus.channelBuffers64 = inputs;
        outBus.channelBuffers64 = outputs;
    }
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = sampleSize;
    data.numSamples = blockSize;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    // The mode reaches the processor only through this queue, so it has to be applied before the
    // samples of the same block are computed.
    data.inputParameterChanges = &in;
    data.outputParameterChanges = &out;
    const tresult result = processor->process(data);
    flags = outBus.silenceFlags;
    return result;
}

TEST_F(ProcessorTest, ProcessesEachModeInBothSampleSizes)
{
    ASSERT_EQ(resultOk, component->initialize(&hostContext));
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(resultOk, processor->setBusArrangements(&stereo, 1, &stereo, 1));

    for (int32 sampleSize : {kSample32, kSample64})
    {
        ProcessSetup setup{kRealtime, sampleSize, 512, 48000.0};
        // The sample size can change only while the component is inactive, so set-up comes before
        // setActive(1), and setActive(0) ends each round.
        ASSERT_EQ(resultOk, processor->setupProcessing(setup));
        ASSERT_EQ(resultOk, component->setActive(1));
        // The modes follow each other without deactivation, so each block also tests a switch from
        // the mode before it.
        for (const ModeCase& mode : modeCases)
        {
            SCOPED_TRACE(testing::Message() << mode.label << ", sample size " << sampleSize);
            ParameterChanges in;
            // New for each block, so the count below covers this block alone. Encoder and Decoder
            // share the values of the last two indicators and six queues are still expected, so
            // unchanged indicators are reported too.
            ParameterChanges out;
            in.add(modeId, mode.value);
            float output32[2][blockSize];
            double output64[2][blockSize];
            uint64 flags = 0;
            const tresult result =
                sampleSize == kSample32
                    ? processBlock(processor, sampleSize, in, out, output32, flags)
                    : processBlock(processor, sampleSize, in, out, output64, flags);
            if (result == notImplemented)
            {
                // The skip leaves the test body at once, and TearDown then releases the
                // interfaces.
                GTEST_SKIP() << "the processor's process is not implemented yet";
            }
            ASSERT_EQ(resultOk, result);
            EXPECT_EQ(0u, flags) << "the output is not silent";
            for (int32 i = 0; i < blockSize; ++i)
            {
                double expected[2];
                expectedOutput(mode, inputLeft[i], inputRight[i], expected);
                for (int channel = 0; channel < 2; ++channel)
                {
                    // Widening a float to double is exact, so both sample sizes can be compared
                    // for equality without a tolerance.
                    const double actual =
                        sampleSize == kSample32 ? output32[channel][i] : output64[channel][i];
                    EXPECT_EQ(expected[channel], actual)
                        << "channel " << channel << " sample " << i;
                }
            }
            // The indicators come back through the host's queues: ids, order and values.
            ASSERT_EQ(6, out.getParameterCount());
            // The ASSERT on the count keeps queues[k] in range, and the one on the points does the
            // same for values[0].
            for (int32 k = 0; k < 6; ++k)
            {
                EXPECT_EQ(firstIndicatorId + k, out.queues[k].id);
                ASSERT_EQ(1, out.queues[k].getPointCount()) << "id " << out.queues[k].id;
                EXPECT_EQ(mode.indicators[k], out.queues[k].values[0]) << "id " << out.queues[k].id;
            }
        }
        ASSERT_EQ(resultOk, component->setActive(0));
    }
    EXPECT_EQ(resultOk, component->terminate());
}

TEST_F(ProcessorTest, StateRoundTripIsLittleEndian)
{
    tresult result = resultOk;
    const std::vector<unsigned char> fresh = savedState(&result);
    if (result == notImplemented)
    {
        GTEST_SKIP() << "the processor's getState is not implemented yet";
    }
    ASSERT_EQ(resultOk, result);
    // The mode's four bytes start at offset 4 and the program's at 92, which takes the state
    // exactly to its end at 96.
    std::vector<unsigned char> defaults(96, 0);
    // Low byte first, the number 2 is stored as 02 00 00 00, so only this byte differs from zero.
    defaults[4] = 2; // Inline
    EXPECT_EQ(defaults, fresh);

    // Encoder, In left at -3 dB, Out swapped, program 3.
    std::vector<unsigned char> state(96, 0);
    // -3.0 as a 32-bit float is 0xC0400000, stored here with the low byte first. Big-endian
    // storage would begin with C0.
    const unsigned char minus3dB[4] = {0x00, 0x00, 0x40, 0xC0};
    std::memcpy(&state[8], minus3dB, 4);
    state[84] = 1;
    state[92] = 3;
    MemoryStream in(state);
    ASSERT_EQ(resultOk, component->setState(&in));
    // setState must consume the whole state and stop exactly at its end.
    EXPECT_EQ(96u, in.position);
    EXPECT_EQ(state, savedState(&result));

    // 95 bytes, one short. They come from the defaults, whose mode byte is 2 where the current
    // state has 0, so a partly applied state would show up in the comparison below.
    MemoryStream shortStream(std::vector<unsigned char>(defaults.begin(), defaults.end() - 1));
    EXPECT_EQ(resultFalse, component->setState(&shortStream));
    EXPECT_EQ(state, savedState(&result)) << "a short state changes nothing";
}

// Unlike the processor's fixture, this one also initializes its object, so each test starts with
// the parameters in place and TearDown has to terminate before the last release.
class ControllerTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        factory = module->getFactory();
        ASSERT_NE(nullptr, factory);
        ASSERT_EQ(resultOk, factory->createInstance(bytes(controllerCid), IEditController::iid,
                                                    reinterpret_cast<void**>(&controller)));
        ASSERT_EQ(resultOk, controller->initialize(&hostContext));
        // Skipping inside SetUp keeps the test body from running, but TearDown still terminates
        // and releases the controller.
        if (controller->getParameterCount() == 0)
        {
            GTEST_SKIP() << "the controller's parameters are not there yet";
        }
    }

    void TearDown() override
    {
        if (controller)
        {
            EXPECT_EQ(resultOk, controller->terminate());
            EXPECT_EQ(0u, controller->release());
        }
        if (factory)
        {
            factory->release();
        }
    }

    HostObject<FUnknown> hostContext;
    IPluginFactory* factory = nullptr;
    IEditController* controller = nullptr;
};

TEST_F(ControllerTest, ParameterRecordsInTheWindowsLayout)
{
    void* object = &hostContext;
    EXPECT_EQ(noInterface, controller->queryInterface(IComponent::iid, &object));
    EXPECT_EQ(nullptr, object);
    // An ASSERT, because the table below reads up to index 29 and then expects index 30 to be
    // refused.
    ASSERT_EQ(30, controller->getParameterCount());

    // Index and id are separate numbers: index 1 has id 123 and index 2 has id 101. Code that
    // needs a parameter's id must read it from the record.
    struct InfoCase
    {
        int32 index;
        ParamID id;
        const char16_t* title;
        const char16_t* units;
        // The number of steps, one less than the number of values: Mode has 2 steps for 0, 0.5 and
        // 1, and 0 means continuous.
        int32 stepCount;
        ParamValue defaultValue;
        int32 flags;
    } cases[] = {
        {0, 100, u"Bypass", u"", 1, 0.0, 0x10001}, {1, 123, u"Bank", u"", 3, 0.0, 0x8008},
        {2, 101, u"Mode", u"", 2, 1.0, 1},         {3, 102, u"Mixer1 L", u"dB", 0, 2.0 / 3.0, 1},
        {29, 203, u"Mode Mix3 R", u"", 3, 0.0, 2},
    };
    for (const InfoCase& c : cases)
    {
        SCOPED_TRACE(c.index);
        ParameterInfo info;
        std::memset(&info, 0x55, sizeof(info));
        ASSERT_EQ(resultOk, controller->getParameterInfo(c.index, info));
        EXPECT_EQ(c.id, info.id);
        EXPECT_EQ(std::u16string(c.title), fieldText(info.title, 128));
        EXPECT_EQ(u"", fieldText(info.shortTitle, 128));
        EXPECT_EQ(std::u16string(c.units), fieldText(info.units, 128));
        EXPECT_EQ(c.stepCount, info.stepCount);
        // Compared without a tolerance. 2/3 has no exact binary form, so the controller must
        // arrive at the very same double.
        EXPECT_EQ(c.defaultValue, info.defaultNormalizedValue);
        EXPECT_EQ(0, info.unitId);
        EXPECT_EQ(c.flags, info.flags);
    }
    ParameterInfo info;
    // Any failure code will do here, since only success would be wrong.
    EXPECT_NE(resultOk, controller->getParameterInfo(30, info));
}

TEST_F(ControllerTest, ModeTextsAndComponentStateCrossTheBoundary)
{
    // The state stores the mode as an integer and the host sees it normalized: stored 1 becomes 1
    // / 2 = 0.5. Each row checks both forms against one text.
    const struct
    {
        int32 storedMode;
        ParamValue normalized;
        const char16_t* text;
    } cases[] = {{0, 0.0, u"Encoder"}, {1, 0.5, u"Decoder"}, {2, 1.0, u"Inline"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.storedMode);
        String128 text = {};
        ASSERT_EQ(resultOk, controller->getParamStringByValue(modeId, c.normalized, text));
        EXPECT_EQ(std::u16string(c.text), fieldText(text, 128));

        std::vector<unsigned char> state(96, 0);
        // The same 96-byte layout that the processor saves, with the mode's low byte at offset 4.
        state[4] = static_cast<unsigned char>(c.storedMode);
        MemoryStream stream(state);
        ASSERT_EQ(resultOk, controller->setComponentState(&stream));
        // The parameter starts at its default of 1.0, and each row differs from the value left by
        // the one before, so a state that was ignored fails in each round.
        EXPECT_EQ(c.normalized, controller->getParamNormalized(modeId));
    }
}

// The view parses the description that the module finds in its own resources, through the handle
// DllMain kept: without it the size would come out empty.
TEST_F(ControllerTest, EditorViewSizeComesFromTheEmbeddedDescription)
{
    IPlugView* view = controller->createView("editor");
    if (!view)
    {
        GTEST_SKIP() << "the controller has no editor yet";
    }
    // Starts at -1 so that the zeros expected for left and top must have been written by getSize.
    ViewRect size{-1, -1, -1, -1};
    EXPECT_EQ(resultOk, view->getSize(&size));
    EXPECT_EQ(0, size.left);
    EXPECT_EQ(0, size.top);
    EXPECT_EQ(522, size.right);
    EXPECT_EQ(322, size.bottom);
    EXPECT_EQ(0u, view->release());
    // The view name is matched with its case, so "Editor" yields no view.
    EXPECT_EQ(nullptr, controller->createView("Editor"));
}

} // namespace
