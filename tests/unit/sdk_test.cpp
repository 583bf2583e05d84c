/*
 * Checks the plug-in base classes on their own: parameters and their lists, the class factory, the
 * audio effect and the edit controller. Each test builds its objects directly, drives them through
 * their public calls and compares both the answers and what the objects hold afterwards. Ownership
 * is part of what is checked, so several tests release their objects by hand and compare the
 * reference counts. The factory test also relies on two globals: the creation counter, which is
 * reset before each case, and liveFactory, which has to be null again once the factory is gone.
 */
#include "sdk/audioeffect.h"
#include "sdk/editcontroller.h"
#include "sdk/parameters.h"
#include "sdk/pluginfactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Serves as a dependent that counts kChanged messages and ignores others. The ComponentBase test
// uses it merely as a reference-counted object to pass as the host context.
struct ChangeCounter : FObject
{
    int count = 0;
    void PLUGIN_API update(FUnknown*, int32 message) override
    {
        if (message == kChanged)
        {
            ++count;
        }
    }
};

// Copies up to the terminating zero, so that EXPECT_EQ compares the characters and not the
// addresses of two arrays.
std::u16string text(const String128 s)
{
    return std::u16string(s);
}
} // namespace

TEST(Parameter, SetNormalizedClampsAndReportsRealChangesOnly)
{
    // The cases run in order on one parameter, and each depends on the value left by the one
    // before. After 2.0 is held at 1.0, 1.5 also ends at 1.0 and reports nothing. NaN becomes 0.0,
    // and -0.0 then counts as no change because it compares equal to 0.0.
    struct Case
    {
        double in;
        double stored;
        bool reported;
    } cases[] = {
        {0.3, 0.3, true},   {0.3, 0.3, false}, {-1.0, 0.0, true},
        {2.0, 1.0, true},   {1.5, 1.0, false}, {std::nan(""), 0.0, true},
        {-0.0, 0.0, false},
    };
    Parameter parameter(u"P", 1);
    ChangeCounter counter;
    parameter.addDependent(&counter);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.in);
        const int before = counter.count;
        EXPECT_EQ(c.reported, parameter.setNormalized(c.in));
        EXPECT_EQ(c.stored, parameter.getNormalized());
        EXPECT_EQ(c.reported ? before + 1 : before, counter.count);
    }
    // The counter is declared after the parameter and so is destroyed first. Removing it here
    // keeps the parameter from holding a pointer to a dead dependent.
    parameter.removeDependent(&counter);
}

TEST(Parameter, DescriptionAndToggleTexts)
{
    Parameter bypass(u"Bypass", 100, nullptr, 0.0, 1,
                     ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    const ParameterInfo& info = bypass.getInfo();
    EXPECT_EQ(100u, info.id);
    EXPECT_EQ(u"Bypass", text(info.title));
    EXPECT_EQ(u"", text(info.units));
    EXPECT_EQ(u"", text(info.shortTitle));
    // kCanAutomate is bit 0 and kIsBypass is bit 16, which gives 0x10001 with no other flag added.
    EXPECT_EQ(0x10001, info.flags);

    String128 s;
    // With a step count of 1 the texts are Off and On, and On starts above 0.5, not at it.
    bypass.toString(0.5, s);
    EXPECT_EQ(u"Off", text(s));
    bypass.toString(0.6, s);
    EXPECT_EQ(u"On", text(s));
    ParamValue v = -1;
    EXPECT_TRUE(bypass.fromString(u"0.75", v));
    EXPECT_EQ(0.75, v);
    // Only numbers are read back; the parameter doesn't accept the text that it shows itself.
    EXPECT_FALSE(bypass.fromString(u"On", v));
}

TEST(StringListParameter, ShowsAndReadsItsEntries)
{
    ProgramList list(u"Bank", 123, kRootUnitId);
    for (const char16* name : {u"Inline mode", u"Wide stereo", u"MS Encoder", u"MS Decoder"})
    {
        list.addProgram(name);
    }
    Parameter* p = list.getParameter();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, list.getParameter()) << "built once";
    // The step count is one less than the number of entries, so four programs give 3.
    EXPECT_EQ(3, p->getInfo().stepCount);
    EXPECT_EQ(123u, p->getInfo().id);
    EXPECT_EQ(u"Bank", text(p->getInfo().title));
    EXPECT_EQ(ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange,
              p->getInfo().flags);

    // The range is cut into four equal parts: 0.74 * 4 = 2.96 gives entry 2, and 0.75 * 4 = 3
    // gives entry 3. At 1.0 the product is 4, which is held at the last entry.
    struct Shown
    {
        double value;
        const char16* name;
    } shown[] = {{0.0, u"Inline mode"}, {0.2, u"Inline mode"}, {0.25, u"Wide stereo"},
                 {0.5, u"MS Encoder"},  {0.74, u"MS Encoder"}, {0.75, u"MS Decoder"},
                 {1.0, u"MS Decoder"}};
    for (const Shown& c : shown)
    {
        String128 s;
        p->toString(c.value, s);
        EXPECT_EQ(std::u16string(c.name), text(s)) << c.value;
    }
    ParamValue v = -1;
    EXPECT_TRUE(p->fromString(u"MS Decoder", v));
    EXPECT_EQ(1.0, v);
    EXPECT_TRUE(p->fromString(u"Wide stereo", v));
    // Reading a name divides its index by the step count, so entry 1 of 0 to 3 gives 1/3. Shown
    // again, 1/3 * 4 = 1.33 leads back to entry 1.
    EXPECT_EQ(1.0 / 3.0, v);
    // Set to a value that no entry can give, so the check below shows that a failed lookup leaves
    // the output alone. The lookup is case-sensitive.
    v = -1;
    EXPECT_FALSE(p->fromString(u"ms decoder", v));
    EXPECT_EQ(-1, v);
    p->release();
}

TEST(ParameterContainer, KeepsOrderAndMapsIds)
{
    ParameterContainer container;
    // Id 7 is added before id 3, so an index that followed the ids instead of the order of adding
    // would fail.
    container.addParameter(u"A", nullptr, 0, 0.5, 0, 7);
    container.addParameter(new Parameter(u"B", 3));
    ASSERT_EQ(2, container.getParameterCount());
    EXPECT_EQ(7u, container.getParameterByIndex(0)->getInfo().id);
    EXPECT_EQ(0.5, container.getParameter(7)->getNormalized());
    EXPECT_EQ(container.getParameterByIndex(1), container.getParameter(3));
    EXPECT_EQ(nullptr, container.getParameter(8));
    EXPECT_EQ(nullptr, container.getParameterByIndex(2));
    EXPECT_EQ(nullptr, container.getParameterByIndex(-1));
    container.removeAll();
    EXPECT_EQ(0, container.getParameterCount());
    // The lookup by id has to be emptied along with the list, or it would still lead to a
    // parameter that has been removed.
    EXPECT_EQ(nullptr, container.getParameter(7));
}

namespace
{
// Counts calls of the create functions, including the one that returns null, so a test can tell a
// failed creation from one that was never tried.
int created = 0;

struct Probe : FObject
{
};

// Returns the object with the single reference from new, which passes to the caller.
FUnknown* createProbe(void*)
{
    ++created;
    return (new Probe)->unknownCast();
}

FUnknown* createNothing(void*)
{
    ++created;
    return nullptr;
}

// Class ids differ only in their first byte, the rest being zero. strcpy doesn't check lengths, so
// a name has to fit the record's fixed field together with its terminator.
PClassInfo2 record(unsigned char firstByte, const char* name)
{
    PClassInfo2 info{};
    info.cid[0] = static_cast<char>(firstByte);
    info.cardinality = PClassInfo::kManyInstances;
    std::strcpy(info.category, "Audio Module Class");
    std::strcpy(info.name, name);
    std::strcpy(info.version, "1.0");
    return info;
}
} // namespace

TEST(CPluginFactory, CreatesByClassIdAndKeepsItsOwnRecords)
{
    PFactoryInfo vendor{};
    std::strcpy(vendor.vendor, "Maker");
    auto* factory = new CPluginFactory(vendor);
    // Set by hand, since the factory is built directly here. The last release has to clear it,
    // which the end of the test checks.
    liveFactory = factory;
    PClassInfo2 probe = record(1, "Probe");
    PClassInfo2 nothing = record(2, "Nothing");
    EXPECT_TRUE(factory->registerClass(&probe, createProbe));
    EXPECT_TRUE(factory->registerClass(&nothing, createNothing));
    std::memset(&probe, 0, sizeof(probe)); // the factory must not depend on the caller's record

    EXPECT_EQ(2, factory->countClasses());
    PClassInfoW wide{};
    // The classes were registered with narrow strings, so this also covers their conversion to
    // UTF-16.
    ASSERT_EQ(kResultOk, factory->getClassInfoUnicode(0, &wide));
    EXPECT_EQ(u"Probe", std::u16string(wide.name));
    EXPECT_EQ(u"1.0", std::u16string(wide.version));
    EXPECT_EQ(0, wide.name[5]);
    EXPECT_EQ(kInvalidArgument, factory->getClassInfo2(2, nullptr));
    EXPECT_EQ(kInvalidArgument, factory->getClassInfo(0, nullptr));
    EXPECT_EQ(kResultOk, factory->getFactoryInfo(nullptr));

    // The object is made first and asked for the interface afterwards, so a missing interface
    // still counts one creation. For an unknown class id no create function runs at all.
    struct Case
    {
        const char* label;
        unsigned char cid0;
        const char* iid;
        tresult result;
        int creates;
    } cases[] = {
        {"known class, offered interface", 1, FUnknown::iid, kResultOk, 1},
        {"known class, missing interface", 1, IPluginFactory::iid, kNoInterface, 1},
        {"create function gives nothing", 2, FUnknown::iid, kNoInterface, 1},
        {"unknown class", 3, FUnknown::iid, kNoInterface, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        created = 0;
        TUID cid = {};
        cid[0] = static_cast<char>(c.cid0);
        // Starts as a non-null dummy, so the null expected after a failure has to be written by
        // createInstance itself.
        void* obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.result, factory->createInstance(cid, c.iid, &obj));
        EXPECT_EQ(c.creates, created);
        if (c.result == kResultOk)
        {
            ASSERT_NE(nullptr, obj);
            // A result of 0 shows that the factory gave up the reference from the create function
            // after the query had added the host's own.
            EXPECT_EQ(0u, static_cast<FUnknown*>(obj)->release()) << "host holds the only reference";
        }
        else
        {
            EXPECT_EQ(nullptr, obj);
        }
    }
    EXPECT_EQ(0u, factory->release());
    EXPECT_EQ(nullptr, liveFactory);
}

namespace
{
// Accepts both sample sizes and opens up the protected processSetup, so the test can see what
// setupProcessing stored.
struct Effect : AudioEffect
{
    tresult PLUGIN_API canProcessSampleSize(int32 size) override
    {
        return size == kSample32 || size == kSample64 ? kResultTrue : kResultFalse;
    }
    const ProcessSetup& setup() const { return processSetup; }
};
} // namespace

TEST(AudioEffect, SetupProcessingKeepsTheLastAcceptedSampleSize)
{
    auto* effect = new Effect;
    EXPECT_EQ(kSample32, effect->setup().symbolicSampleSize);
    EXPECT_EQ(1024, effect->setup().maxSamplesPerBlock);
    ProcessSetup setup{kOffline, kSample64, 256, 48000.0};
    EXPECT_EQ(kResultOk, effect->setupProcessing(setup));
    // 2 is neither kSample32 (0) nor kSample64 (1). The call fails and the size stays at kSample64
    // from the call before, but block size and sample rate change to 128 and 96000.
    setup = {kRealtime, 2, 128, 96000.0};
    EXPECT_EQ(kResultFalse, effect->setupProcessing(setup));
    EXPECT_EQ(kSample64, effect->setup().symbolicSampleSize);
    EXPECT_EQ(128, effect->setup().maxSamplesPerBlock) << "the rest is still taken over";
    EXPECT_EQ(96000.0, effect->setup().sampleRate);
    effect->release();
}

TEST(ComponentBase, InitializeKeepsOneContextAndTerminateReleasesIt)
{
    auto* effect = new Effect;
    ChangeCounter context;
    const uint32 before = context.getRefCount();
    EXPECT_EQ(kResultOk, effect->initialize(context.unknownCast()));
    EXPECT_EQ(before + 1, context.getRefCount());
    // A second context is refused while one is held. The count being back at its old value after
    // terminate shows that the refusal added no reference.
    EXPECT_EQ(kResultFalse, effect->initialize(context.unknownCast()));
    EXPECT_EQ(kResultOk, effect->terminate());
    EXPECT_EQ(before, context.getRefCount());
    EXPECT_EQ(kResultOk, effect->initialize(nullptr));
    EXPECT_EQ(kResultOk, effect->initialize(context.unknownCast())) << "null is not kept";
    // The context lives on the stack, so its reference has to be given back before the test ends.
    effect->terminate();
    effect->release();
}

TEST(EditControllerEx1, TerminateEmptiesEveryContainer)
{
    auto* controller = new EditControllerEx1;
    UnitInfo root{};
    root.id = kRootUnitId;
    root.parentUnitId = kNoParentUnitId;
    root.programListId = 123;
    controller->addUnit(new Unit(root));
    auto* list = new ProgramList(u"Bank", 123, kRootUnitId);
    list->addProgram(u"One");
    controller->addProgramList(list);
    String128 name;
    EXPECT_EQ(kResultTrue, controller->getProgramName(123, 0, name));
    EXPECT_EQ(u"One", text(name));
    // The list has one program, so index 1 is just past its end; 124 is a list id that was never
    // added.
    EXPECT_EQ(kResultFalse, controller->getProgramName(123, 1, name));
    EXPECT_EQ(kResultFalse, controller->getProgramName(124, 0, name));
    // Only the root unit exists, yet 5 is accepted: selectUnit stores the id without looking it
    // up.
    EXPECT_EQ(kResultOk, controller->selectUnit(5));
    EXPECT_EQ(5, controller->getSelectedUnit());

    EXPECT_EQ(kResultOk, controller->terminate());
    EXPECT_EQ(0, controller->getUnitCount());
    EXPECT_EQ(0, controller->getProgramListCount());
    EXPECT_EQ(0, controller->getParameterCount());
    controller->release();
}
