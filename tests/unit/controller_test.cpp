/*
 * Drives a VornController the way a host does and checks its answers about parameters, units,
 * programs, buses and state. Tests start from initialized(), or from makeController() when they
 * need the state before initialize or no host context. kExpectedParameters is the reference for
 * the whole parameter set, and expectTheFullSet compares a controller with it row by row. Where a
 * call may refuse, several tests preload the output with a sentinel to see whether it was written.
 */
#include "vorncontroller.h"

#include "host/hostapplication.h"
#include "host/text.h"
#include "vornids.h"
#include "vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::fixedText;

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Compared with EXPECT_EQ and no tolerance, so this has to be the very double the controller
// reports, the one nearest to 2/3.
constexpr ParamValue k0dB = 0.6666666666666666;

// One expected parameter. stepCount is one less than the number of positions, so the Bank row's 3
// goes with four programs, and 0 marks a continuous parameter. flags is compared as a whole mask,
// so one extra bit fails.
struct Row
{
    int32 index;
    ParamID id;
    const char* title;
    int32 flags;
    int32 stepCount;
    ParamValue defaultValue;
    const char* units;
};

// What a host lists after initialize, in its order.
const Row kExpectedParameters[] = {
    {0, 100, "Bypass", 0x10001, 1, 0.0, ""},
    {1, 123, "Bank", 0x8008, 3, 0.0, ""},
    {2, 101, "Mode", 1, 2, 1.0, ""},
    {3, 102, "Mixer1 L", 1, 0, k0dB, "dB"},
    {4, 103, "Mixer1 R", 1, 0, k0dB, "dB"},
    {5, 106, "Mixer2 L", 1, 0, k0dB, "dB"},
    {6, 107, "Mixer2 R", 1, 0, k0dB, "dB"},
    {7, 104, "Mixer3 L", 1, 0, k0dB, "dB"},
    {8, 105, "Mixer3 R", 1, 0, k0dB, "dB"},
    {9, 108, "Mute Mix1 L", 1, 1, 0.0, ""},
    {10, 109, "Mute Mix1 R", 1, 1, 0.0, ""},
    {11, 112, "Mute Mix2 L", 1, 1, 0.0, ""},
    {12, 113, "Mute Mix2 R", 1, 1, 0.0, ""},
    {13, 110, "Mute Mix3 L", 1, 1, 0.0, ""},
    {14, 111, "Mute Mix3 R", 1, 1, 0.0, ""},
    {15, 114, "Phase Mix1 L", 1, 1, 0.0, ""},
    {16, 115, "Phase Mix1 R", 1, 1, 0.0, ""},
    {17, 118, "Phase Mix2 L", 1, 1, 0.0, ""},
    {18, 119, "Phase Mix2 R", 1, 1, 0.0, ""},
    {19, 116, "Phase Mix3 L", 1, 1, 0.0, ""},
    {20, 117, "Phase Mix3 R", 1, 1, 0.0, ""},
    {21, 120, "Swap Mix1 Channels", 1, 1, 0.0, ""},
    {22, 122, "Swap Mix2 Channels", 1, 1, 0.0, ""},
    {23, 121, "Swap Mix3 Channels", 1, 1, 0.0, ""},
    {24, 200, "Mode Mix1 L", 2, 3, 0.0, ""},
    {25, 201, "Mode Mix1 R", 2, 3, 0.0, ""},
    {26, 204, "Mode Mix2 L", 2, 3, 0.0, ""},
    {27, 205, "Mode Mix2 R", 2, 3, 0.0, ""},
    {28, 202, "Mode Mix3 L", 2, 3, 0.0, ""},
    {29, 203, "Mode Mix3 R", 2, 3, 0.0, ""},
};

IPtr<VornController> makeController()
{
    return IPtr<VornController>::adopt(new VornController);
}

// A failed initialize is recorded but the controller is still returned, because the ASSERT macros
// cannot be used in a function that returns a value. Later failures in the same test may only
// follow from this one.
IPtr<VornController> initialized()
{
    auto controller = makeController();
    auto host = vst3host::HostApplication::make();
    EXPECT_EQ(kResultOk, controller->initialize(host->unknown()));
    return controller;
}

// The buffer starts as "#", so a call that reports success without writing yields "#" and not an
// empty text, which the bank test expects for some values.
std::string valueText(VornController& controller, ParamID id, ParamValue value)
{
    String128 text = {u'#', 0};
    EXPECT_EQ(kResultOk, controller.getParamStringByValue(id, value, text));
    return fixedText(text);
}

// Needs a controller whose values are unchanged since initialize, because the loop also compares
// current values with the defaults. A failing ASSERT leaves only this helper; the calling test
// runs on. Ids do not rise with the index (106 follows 103), so hosts see an order that only the
// table pins down.
void expectTheFullSet(VornController& controller)
{
    ASSERT_EQ(30, controller.getParameterCount());
    for (const Row& row : kExpectedParameters)
    {
        SCOPED_TRACE(row.title);
        ParameterInfo info = {};
        ASSERT_EQ(kResultOk, controller.getParameterInfo(row.index, info));
        EXPECT_EQ(row.id, info.id);
        EXPECT_EQ(row.title, fixedText(info.title));
        EXPECT_EQ("", fixedText(info.shortTitle));
        EXPECT_EQ(row.units, fixedText(info.units));
        EXPECT_EQ(row.flags, info.flags);
        EXPECT_EQ(row.stepCount, info.stepCount);
        EXPECT_EQ(row.defaultValue, info.defaultNormalizedValue);
        EXPECT_EQ(kRootUnitId, info.unitId);
        EXPECT_EQ(row.defaultValue, controller.getParamNormalized(row.id));
    }
    ParameterInfo info = {};
    EXPECT_EQ(kResultFalse, controller.getParameterInfo(30, info));
}

} // namespace

// Before initialize the lists are empty, yet the root unit already counts as selected. -1 lies
// outside the normalized range 0 to 1, so finding it afterwards shows the refused parse wrote
// nothing.
TEST(VornController, NewControllerHoldsNothing)
{
    auto controller = makeController();
    EXPECT_EQ(0, controller->getParameterCount());
    EXPECT_EQ(0, controller->getUnitCount());
    EXPECT_EQ(0, controller->getProgramListCount());
    EXPECT_EQ(kRootUnitId, controller->getSelectedUnit());
    String128 text = {u'#', 0};
    EXPECT_EQ(kResultFalse, controller->getParamStringByValue(kBypassId, 0.0, text));
    ParamValue value = -1;
    EXPECT_EQ(kResultFalse,
              controller->getParamValueByString(kIn1Id, const_cast<TChar*>(u"0"), value));
    EXPECT_EQ(-1, value);
}

TEST(VornController, InitializeBuildsTheParameterSetInHostOrder)
{
    auto controller = initialized();
    expectTheFullSet(*controller);
}

// The root unit refers to its program list by id, so unit.programListId and list.id have to agree.
// The Bank parameter is addressed with the same kBankId.
TEST(VornController, InitializeBuildsTheRootUnitAndTheBank)
{
    auto controller = initialized();
    ASSERT_EQ(1, controller->getUnitCount());
    UnitInfo unit = {};
    ASSERT_EQ(kResultOk, controller->getUnitInfo(0, unit));
    EXPECT_EQ(kRootUnitId, unit.id);
    EXPECT_EQ(kNoParentUnitId, unit.parentUnitId);
    EXPECT_EQ("Root", fixedText(unit.name));
    EXPECT_EQ(static_cast<ProgramListID>(kBankId), unit.programListId);

    ASSERT_EQ(1, controller->getProgramListCount());
    ProgramListInfo list = {};
    ASSERT_EQ(kResultOk, controller->getProgramListInfo(0, list));
    EXPECT_EQ(static_cast<ProgramListID>(kBankId), list.id);
    EXPECT_EQ("Bank", fixedText(list.name));
    EXPECT_EQ(4, list.programCount);

    const char* names[] = {"Inline mode", "Wide stereo", "MS Encoder", "MS Decoder"};
    for (int32 index = 0; index < 4; ++index)
    {
        String128 name = {};
        ASSERT_EQ(kResultOk, controller->getProgramName(kBankId, index, name));
        EXPECT_EQ(names[index], fixedText(name));
    }
    String128 name = {};
    EXPECT_EQ(kResultFalse, controller->getProgramName(kBankId, 4, name));
    EXPECT_EQ(kResultFalse, controller->getProgramName(kRootUnitId, 0, name));
}

TEST(VornController, BankShowsProgramNamesAndReadsThemBackExactly)
{
    auto controller = initialized();
    struct Shown
    {
        double value;
        const char* name;
    } shown[] = {
        {0.0, "Inline mode"},
        {0.2, "Inline mode"},
        {0.25, "Wide stereo"},
        {0.5, "MS Encoder"},
        {0.74, "MS Encoder"},
        {0.75, "MS Decoder"},
        {1.0, "MS Decoder"},
        {1e300, "MS Decoder"},
        {-0.1, "Inline mode"},
        // No program stands there; these must still be answered, and answered in range.
        {-0.5, ""},
        {-1e300, ""},
        {kNaN, ""},
    };
    for (const Shown& c : shown)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.name, valueText(*controller, kBankId, c.value));
    }

    // Only the exact name is accepted; different case, a trailing space, an empty text or a bare
    // number is refused. The expected -1 is the loop's start value, so a refusal must leave the
    // output alone.
    struct Read
    {
        const char16* text;
        tresult result;
        double value;
    } reads[] = {
        {u"Inline mode", kResultOk, 0.0},
        {u"Wide stereo", kResultOk, 1.0 / 3.0},
        {u"MS Encoder", kResultOk, 2.0 / 3.0},
        {u"MS Decoder", kResultOk, 1.0},
        {u"ms decoder", kResultFalse, -1},
        {u"MS Decoder ", kResultFalse, -1},
        {u"", kResultFalse, -1},
        {u"1", kResultFalse, -1},
    };
    for (const Read& c : reads)
    {
        SCOPED_TRACE(fixedText(c.text, 64));
        double value = -1;
        EXPECT_EQ(c.result,
                  controller->getParamValueByString(kBankId, const_cast<TChar*>(c.text), value));
        EXPECT_EQ(c.value, value);
    }
}

// A switch at exactly 0.5 still reads "Off"; 0.6 reads "On". Level texts carry two decimals and no
// unit, while parsing accepts the unit: 0.5 shows as "-6.00", and "-6 dB" reads back as 0.5.
TEST(VornController, TextsOfEveryKindThroughTheController)
{
    auto controller = initialized();
    struct Case
    {
        ParamID id;
        double value;
        const char* text;
    } cases[] = {
        {kBypassId, 0.5, "Off"},  {kBypassId, 0.6, "On"},    {kModeId, 1.0, "Inline"},
        {kConv1Id, 0.5, "-6.00"}, {kSwapConvId, 1.0, "On"},  {cModeConv2, 0.75, "S"},
        {cModeOut1, 1.0, "off"},  {kMuteOut2Id, 0.5, "Off"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.text, valueText(*controller, c.id, c.value));
    }
    double value = -1;
    EXPECT_EQ(kResultOk,
              controller->getParamValueByString(kBypassId, const_cast<TChar*>(u"1"), value));
    EXPECT_EQ(1.0, value);
    EXPECT_EQ(kResultOk,
              controller->getParamValueByString(kOut2Id, const_cast<TChar*>(u"-6 dB"), value));
    EXPECT_EQ(0.5, value);
    // Reset, because the previous read left 0.5 here.
    value = -1;
    EXPECT_EQ(kResultFalse,
              controller->getParamValueByString(kOut2Id, const_cast<TChar*>(u"loud"), value));
    EXPECT_EQ(-1, value);
}

TEST(VornController, UnknownIdsAreRefusedAndNothingIsWritten)
{
    auto controller = initialized();
    // The ids in use run from 100 to 123 and from 200 to 205; these four are the neighbours just
    // outside.
    for (ParamID id : {99u, 124u, 199u, 206u})
    {
        SCOPED_TRACE(id);
        String128 text = {u'#', 0};
        EXPECT_EQ(kResultFalse, controller->getParamStringByValue(id, 0.5, text));
        EXPECT_EQ(u'#', text[0]);
        ParamValue value = -1;
        EXPECT_EQ(kResultFalse,
                  controller->getParamValueByString(id, const_cast<TChar*>(u"0.5"), value));
        EXPECT_EQ(-1, value);
        EXPECT_EQ(kResultFalse, controller->setParamNormalized(id, 0.5));
        EXPECT_EQ(0.0, controller->getParamNormalized(id));
    }
}

TEST(VornController, SecondInitializeIsRefusedUntilTerminate)
{
    auto controller = initialized();
    auto host = vst3host::HostApplication::make();
    EXPECT_EQ(kResultFalse, controller->initialize(host->unknown()));
    EXPECT_EQ(30, controller->getParameterCount());
    EXPECT_EQ(1, controller->getUnitCount());
    EXPECT_EQ(1, controller->getProgramListCount());

    // No parameter has 0.1 as its default, so expectTheFullSet below would notice if this value
    // survived terminate.
    controller->setParamNormalized(kIn1Id, 0.1);
    EXPECT_EQ(kResultOk, controller->terminate());
    EXPECT_EQ(0, controller->getParameterCount());
    EXPECT_EQ(0, controller->getUnitCount());
    EXPECT_EQ(0, controller->getProgramListCount());

    // A fresh set, at its defaults again.
    EXPECT_EQ(kResultOk, controller->initialize(host->unknown()));
    expectTheFullSet(*controller);
    EXPECT_EQ(1, controller->getUnitCount());
    EXPECT_EQ(1, controller->getProgramListCount());
    EXPECT_EQ(kResultOk, controller->terminate());
}

// A null context is accepted and the second call is still refused, so the check for an earlier
// initialize cannot rest on a stored host pointer being non-null.
TEST(VornController, WithoutAHostContextTheSetIsStillBuiltOnlyOnce)
{
    auto controller = makeController();
    EXPECT_EQ(kResultOk, controller->initialize(nullptr));
    EXPECT_EQ(kResultFalse, controller->initialize(nullptr));
    expectTheFullSet(*controller);
    EXPECT_EQ(1, controller->getUnitCount());
    EXPECT_EQ(1, controller->getProgramListCount());
}

TEST(VornController, UnitByBusKnowsOnlyTheFirstEventInput)
{
    auto controller = initialized();
    struct Case
    {
        MediaType type;
        BusDirection dir;
        int32 bus;
        int32 channel;
        tresult result;
    } cases[] = {
        {kEvent, kInput, 0, 0, kResultOk},     {kAudio, kInput, 0, 0, kResultFalse},
        {kEvent, kOutput, 0, 0, kResultFalse}, {kEvent, kInput, 1, 0, kResultFalse},
        {kEvent, kInput, 0, 1, kResultFalse},  {kAudio, kOutput, 0, 0, kResultFalse},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.type << " " << c.dir << " " << c.bus << " " << c.channel);
        // 77 differs from the root unit's id, so it tells an untouched output from a written one.
        UnitID unit = 77;
        EXPECT_EQ(c.result, controller->getUnitByBus(c.type, c.dir, c.bus, c.channel, unit));
        EXPECT_EQ(c.result == kResultOk ? kRootUnitId : 77, unit);
    }
}

// Both calls answer kNotImplemented even for a null stream, rather than reporting a bad argument.
TEST(VornController, KeepsNoStateOfItsOwn)
{
    auto controller = initialized();
    EXPECT_EQ(kNotImplemented, controller->setState(nullptr));
    EXPECT_EQ(kNotImplemented, controller->getState(nullptr));
}
