// Methods called through raw function-pointer tables at their binary slots, as a host built
// with another compiler calls them: a shifted slot answers something else.
#include "hosttest.h"

#include "host/componenthandler.h"
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "vst/iplugview.h"

#include <cstring>
#include <functional>

namespace hosttest
{
namespace
{

// The function at `index` in the vtable of `face`, with the interface pointer as first argument.
template <class Result, class... Args> auto slot(void* face, int index)
{
    using Function = Result (*)(void*, Args...);
    // An object with virtual methods starts with a pointer to its table, so one dereference
    // reaches the table and the index picks the entry. Slots 0 to 2 belong to FUnknown, so an
    // interface derived directly from it has its first own method at 3. The cast relies on a
    // calling convention that passes the object pointer like an ordinary first argument.
    return reinterpret_cast<Function>((*static_cast<void***>(face))[index]);
}

// The argument types are spelled out at each call because nothing checks them against the real
// method. A literal 1 has to be converted to TBool where the method takes one, and an interface
// parameter that is a reference is passed as a pointer.
template <class Result, class... Args> Result call(void* face, int index, Args... args)
{
    return slot<Result, Args...>(face, index)(face, args...);
}

// The index here only labels failures. The check repeats the number in its own call, so both must
// change together.
struct SlotRow
{
    const char* method;
    int index;
    std::function<void(void* face)> check;
};

// The rows of one run share an object and are executed in order, so a row can depend on what
// earlier ones did.
class VtableTest : public HostTest
{
protected:
    // Runs each row against the face of `object` for interface I.
    template <class I> void run(FUnknown* object, std::initializer_list<SlotRow> rows)
    {
        // An object that implements several interfaces has a separate table for each, so the slots
        // are valid only on the pointer obtained for I. The variable keeps that pointer in use
        // until the last row is done.
        auto face = queryFace<I>(object);
        ASSERT_TRUE(face);
        for (const SlotRow& row : rows)
        {
            SCOPED_TRACE(std::string(row.method) + " at slot " + std::to_string(row.index));
            row.check(face.get());
        }
    }
};

// Index 1 in the class queries is the second of the two classes counted in the first row, the
// controller.
TEST_F(VtableTest, FactorySlots)
{
    run<IPluginFactory3>(
        factory.get(),
        {
            {"countClasses", 4, [](void* f) { EXPECT_EQ(2, call<int32>(f, 4)); }},
            {"getClassInfo2", 7,
             [](void* f)
             {
                 // Starts zeroed, so a call that fills in nothing leaves empty names and fails the
                 // comparisons.
                 PClassInfo2 info = {};
                 // The extra parentheses keep the commas of the template arguments from splitting
                 // the macro's arguments. The same form is used wherever call has more than one
                 // type.
                 EXPECT_RESULT(kResultOk, (call<tresult, int32, PClassInfo2*>(f, 7, 1, &info)));
                 EXPECT_STREQ("VORNController", info.name);
                 EXPECT_STREQ("VST 3.6.14", info.sdkVersion);
             }},
            {"getClassInfoUnicode", 8,
             [](void* f)
             {
                 PClassInfoW info = {};
                 EXPECT_RESULT(kResultOk, (call<tresult, int32, PClassInfoW*>(f, 8, 1, &info)));
                 // Compared as strings because the arrays themselves would compare by address, and
                 // EXPECT_STREQ does not take 16-bit characters.
                 EXPECT_EQ(std::u16string(u"VORNController"), std::u16string(info.name));
             }},
            {"setHostContext", 9,
             [this](void* f) {
                 EXPECT_RESULT(kNotImplemented, (call<tresult, FUnknown*>(f, 9, host->unknown())));
             }},
        });
}

// The row order follows the component's life: class id and mode before initialize, buses and
// activation after it, and terminate near the end. Moving a row across initialize or terminate
// changes the answer it should expect.
TEST_F(VtableTest, ComponentSlots)
{
    auto processor = createProcessor();
    ASSERT_TRUE(processor);
    run<IComponent>(
        processor.get(),
        {
            {"getControllerClassId", 5,
             [](void* f)
             {
                 // TUID is an array of char, so it reaches the method as a char pointer, and the
                 // method writes into this buffer.
                 TUID id;
                 std::memset(id, 0, sizeof(id));
                 EXPECT_RESULT(kResultOk, (call<tresult, char*>(f, 5, id)));
                 EXPECT_EQ(0, std::memcmp(id, controllerCid, 16));
             }},
            {"setIoMode", 6,
             [](void* f)
             { EXPECT_RESULT(kNotImplemented, (call<tresult, int32>(f, 6, kSimple))); }},
            {"initialize", 3,
             [this](void* f)
             { EXPECT_RESULT(kResultOk, (call<tresult, FUnknown*>(f, 3, host->unknown()))); }},
            {"getBusCount", 7,
             [](void* f) { EXPECT_EQ(1, (call<int32, int32, int32>(f, 7, kAudio, kOutput))); }},
            {"getBusInfo", 8,
             [](void* f)
             {
                 BusInfo bus = {};
                 EXPECT_RESULT(kResultOk, (call<tresult, int32, int32, int32, BusInfo*>(
                                              f, 8, kAudio, kOutput, 0, &bus)));
                 EXPECT_EQ(std::u16string(u"Audio Output"), std::u16string(bus.name));
             }},
            {"getRoutingInfo", 9,
             [](void* f)
             {
                 // The method takes both structures by reference, which at this level means
                 // passing their addresses.
                 RoutingInfo in = {kAudio, 0, 0};
                 RoutingInfo out = {};
                 EXPECT_RESULT(kNotImplemented,
                               (call<tresult, RoutingInfo*, RoutingInfo*>(f, 9, &in, &out)));
             }},
            {"activateBus", 10,
             [](void* f)
             {
                 EXPECT_RESULT(kResultOk, (call<tresult, int32, int32, int32, TBool>(
                                              f, 10, kAudio, kInput, 0, 1)));
             }},
            {"setActive", 11,
             [](void* f)
             {
                 // Deactivates again at once, so that the terminate row finds an inactive
                 // component.
                 EXPECT_RESULT(kResultOk, (call<tresult, TBool>(f, 11, 1)));
                 EXPECT_RESULT(kResultOk, (call<tresult, TBool>(f, 11, 0)));
             }},
            // getState writes into the stream; setState, one slot earlier, would read from it.
            {"getState", 13,
             [](void* f)
             {
                 auto stream = vst3host::MemoryStream::make();
                 // The result itself is not fixed here. If getState refuses, only the check for
                 // reads applies; if it succeeds, the stream must also hold bytes.
                 const tresult result = call<tresult, IBStream*>(f, 13, stream.get());
                 for (const auto& c : stream->calls())
                 {
                     EXPECT_NE(vst3host::MemoryStream::Call::read, c.kind) << "slot 13 read";
                 }
                 if (result == kResultOk)
                 {
                     EXPECT_FALSE(stream->bytes().empty()) << "getState wrote nothing";
                 }
             }},
            {"terminate", 4, [](void* f) { EXPECT_RESULT(kResultOk, (call<tresult>(f, 4))); }},
            {"getBusCount after terminate", 7,
             [](void* f) { EXPECT_EQ(0, (call<int32, int32, int32>(f, 7, kAudio, kOutput))); }},
        });
}

// initialize and terminate belong to IComponent and not to the interface under test, so they are
// called normally around the run.
TEST_F(VtableTest, AudioProcessorSlots)
{
    auto processor = createProcessor();
    ASSERT_TRUE(processor);
    ASSERT_RESULT(kResultOk, processor->initialize(host->unknown()));
    run<IAudioProcessor>(
        processor.get(),
        {
            {"setBusArrangements", 3,
             [](void* f)
             {
                 // Sets both buses to mono, which the next row reads back. The two rows must stay
                 // in this order.
                 SpeakerArrangement in = SpeakerArr::kMono;
                 SpeakerArrangement out = SpeakerArr::kMono;
                 EXPECT_RESULT(
                     kResultOk,
                     (call<tresult, SpeakerArrangement*, int32, SpeakerArrangement*, int32>(
                         f, 3, &in, 1, &out, 1)));
             }},
            {"getBusArrangement", 4,
             [](void* f)
             {
                 // Zero is not a speaker arrangement with any channel, so a call that writes
                 // nothing cannot pass as mono.
                 SpeakerArrangement arrangement = 0;
                 EXPECT_RESULT(kResultOk, (call<tresult, int32, int32, SpeakerArrangement*>(
                                              f, 4, kOutput, 0, &arrangement)));
                 EXPECT_EQ(SpeakerArr::kMono, arrangement);
             }},
            {"canProcessSampleSize", 5,
             [](void* f)
             {
                 // Success is the value 0, which the neighbouring getLatencySamples also returns.
                 // The refusal of 2 is what tells the two slots apart.
                 EXPECT_RESULT(kResultTrue, (call<tresult, int32>(f, 5, kSample64)));
                 EXPECT_RESULT(kResultFalse, (call<tresult, int32>(f, 5, 2)));
             }},
            {"getLatencySamples", 6, [](void* f) { EXPECT_EQ(0u, call<uint32>(f, 6)); }},
            {"setupProcessing", 7,
             [](void* f)
             {
                 ProcessSetup setup = {kRealtime, kSample32, 512, 48000.0};
                 EXPECT_RESULT(kResultOk, (call<tresult, ProcessSetup*>(f, 7, &setup)));
             }},
            {"setProcessing", 8,
             [](void* f) { EXPECT_RESULT(kNotImplemented, (call<tresult, TBool>(f, 8, 1))); }},
            // A parameter flush: no buses, no samples, one change the processor must read.
            {"process", 9,
             [](void* f)
             {
                 auto changes = vst3host::ParameterChanges::make(
                     std::vector<vst3host::ParameterChanges::Change>{{100, {{0, 1.0}}}});
                 // Zeroed, so there are no samples, no buses and no output changes. Only the
                 // sample size and the input changes are filled in.
                 ProcessData data = {};
                 data.symbolicSampleSize = kSample32;
                 data.inputParameterChanges = changes.get();
                 EXPECT_RESULT(kResultOk, (call<tresult, ProcessData*>(f, 9, &data)));
                 // The result alone proves little, as other methods also return kResultOk. The
                 // count of reads shows that the call reached process with the right data.
                 EXPECT_GT(changes->readCalls(), 0) << "process did not read the changes";
             }},
            {"getTailSamples", 10, [](void* f) { EXPECT_EQ(0u, call<uint32>(f, 10)); }},
        });
    EXPECT_RESULT(kResultOk, processor->terminate());
}

TEST_F(VtableTest, EditControllerSlots)
{
    auto controller = createController();
    ASSERT_TRUE(controller);
    // Declared before the run and captured by reference, so it outlives the row that hands it to
    // the controller.
    auto handler = vst3host::ComponentHandler::make();
    run<IEditController>(
        controller.get(),
        {
            {"initialize", 3,
             [this](void* f)
             { EXPECT_RESULT(kResultOk, (call<tresult, FUnknown*>(f, 3, host->unknown()))); }},
            {"setState", 6,
             [](void* f)
             {
                 auto stream = vst3host::MemoryStream::make();
                 EXPECT_RESULT(kNotImplemented, (call<tresult, IBStream*>(f, 6, stream.get())));
             }},
            {"getState", 7,
             [](void* f)
             {
                 auto stream = vst3host::MemoryStream::make();
                 EXPECT_RESULT(kNotImplemented, (call<tresult, IBStream*>(f, 7, stream.get())));
             }},
            {"getParamStringByValue", 10,
             [](void* f)
             {
                 // The preset character shows that a refusal leaves the buffer alone. Parameter id
                 // 99 is refused here, and the two conversions below must return its values
                 // unchanged.
                 String128 text = {u'x', 0};
                 EXPECT_RESULT(kResultFalse,
                               (call<tresult, ParamID, ParamValue, char16*>(f, 10, 99, 0.5, text)));
                 EXPECT_EQ(u'x', text[0]);
             }},
            {"normalizedParamToPlain", 12,
             [](void* f) { EXPECT_EQ(0.25, (call<double, ParamID, double>(f, 12, 99, 0.25))); }},
            {"plainParamToNormalized", 13,
             [](void* f) { EXPECT_EQ(0.75, (call<double, ParamID, double>(f, 13, 99, 0.75))); }},
            // The controller keeps the handler, so it holds one more reference until cleared.
            {"setComponentHandler", 16,
             [&handler](void* f)
             {
                 // Compared as a difference, because the test's own handle already accounts for
                 // references. Passing null must bring the count back to where it started.
                 const uint32 before = references(handler->unknown());
                 EXPECT_RESULT(kResultOk,
                               (call<tresult, IComponentHandler*>(f, 16, handler.get())));
                 EXPECT_EQ(before + 1, references(handler->unknown()));
                 EXPECT_RESULT(kResultOk, (call<tresult, IComponentHandler*>(f, 16, nullptr)));
                 EXPECT_EQ(before, references(handler->unknown()));
             }},
            {"createView", 17,
             [](void* f)
             {
                 EXPECT_EQ(nullptr, (call<IPlugView*, const char*>(f, 17, "no such view")));
                 // No view for "editor" is accepted too. When there is one, the caller owns a
                 // reference and has to release it, after the query has shown that it is a plug
                 // view.
                 if (IPlugView* view = call<IPlugView*, const char*>(f, 17, "editor"))
                 {
                     EXPECT_TRUE(queryFace<IPlugView>(view)) << "createView gave no view";
                     view->release();
                 }
             }},
            {"terminate", 4, [](void* f) { EXPECT_RESULT(kResultOk, (call<tresult>(f, 4))); }},
        });
}

TEST_F(VtableTest, ControllerSideInterfaces)
{
    auto controller = createController();
    ASSERT_TRUE(controller);
    // Both interfaces are asked of the same controller, and each run gets the matching table. The
    // controller is not initialized here, so these answers must not depend on that.
    run<IUnitInfo>(controller.get(),
                   {
                       {"getSelectedUnit", 11, [](void* f) { EXPECT_EQ(0, call<int32>(f, 11)); }},
                       {"getUnitByBus", 13,
                        [](void* f)
                        {
                            // The preset 77 differs from the expected unit 0, so the check passes
                            // only if the call wrote the result.
                            UnitID unit = 77;
                            EXPECT_RESULT(kResultOk,
                                          (call<tresult, int32, int32, int32, int32, UnitID*>(
                                              f, 13, kEvent, kInput, 0, 0, &unit)));
                            EXPECT_EQ(0, unit);
                        }},
                   });
    // Slots count from 3 again because this interface derives from FUnknown and does not continue
    // IEditController. The 1 passed to openAboutBox asks only whether there is a box, without
    // opening one.
    run<IEditController2>(
        controller.get(),
        {
            {"setKnobMode", 3,
             [](void* f) { EXPECT_RESULT(kResultOk, (call<tresult, int32>(f, 3, kLinearMode))); }},
            {"openAboutBox", 5,
             [](void* f) { EXPECT_RESULT(kResultFalse, (call<tresult, TBool>(f, 5, 1))); }},
        });
}

} // namespace
} // namespace hosttest
