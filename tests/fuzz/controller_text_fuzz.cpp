// getParamValueByString on arbitrary text for every parameter (and an unknown id): each answers
// as its class reads text, leaves the value unwritten when it refuses, and changes no
// parameter. The text's first eight bytes, taken as a double, are also shown by every
// parameter, so that value texts are built from any value a host might pass.
#include "base/fstring.h"
#include "host/hostapplication.h"
#include "parameters.h"
#include "vorncontroller.h"
#include "vornids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// A host's text field: String128.
constexpr size_t kMaxUnits = 127;
constexpr double kUnwritten = -12345.0;

const ParamID kAllIds[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                           110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
                           120, 121, 122, 123, 200, 201, 202, 203, 204, 205};

const char16* const kProgramNames[] = {u"Inline mode", u"Wide stereo", u"MS Encoder",
                                       u"MS Decoder"};

void require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

struct Session
{
    IPtr<vst3host::HostApplication> host = vst3host::HostApplication::make();
    IPtr<VornController> controller = IPtr<VornController>::adopt(new VornController);

    Session() { require(controller->initialize(host->unknown()) == kResultOk); }
};

std::vector<ParamValue> valuesOf(VornController& controller)
{
    std::vector<ParamValue> values;
    for (ParamID id : kAllIds)
    {
        values.push_back(controller.getParamNormalized(id));
    }
    return values;
}

// What the parameter's class answers for the text: ok, and the value when ok. `scanned` is
// the text's number as the platform reads it, when it has one.
bool expectedReading(ParamID id, const std::u16string& text, const bool hasNumber,
                     const double scanned, double& value)
{
    if (id == kBankId)
    {
        for (int i = 0; i < 4; ++i)
        {
            if (text == kProgramNames[i])
            {
                value = i / 3.0;
                return true;
            }
        }
        return false;
    }
    if (!hasNumber)
    {
        return false;
    }
    if (id >= kIn1Id && id <= kConv2Id)
    {
        const double db = scanned > 12.0 ? 12.0 : scanned >= -24.0 ? scanned : -24.0;
        value = dbToNormalized(static_cast<float>(db));
        require(value >= 0.0 && value <= 1.0);
    }
    else
    {
        value = scanned;
    }
    return true;
}

void checkShown(VornController& controller, ParamID id, ParamValue value)
{
    String128 shown;
    std::fill(std::begin(shown), std::end(shown), u'#');
    require(controller.getParamStringByValue(id, value, shown) == kResultOk);
    require(std::find(std::begin(shown), std::end(shown), 0) != std::end(shown));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Session session;
    VornController& controller = *session.controller;
    const std::vector<ParamValue> before = valuesOf(controller);

    // One unit per byte, up to the first zero, as much as a String128 holds.
    std::u16string text;
    for (size_t i = 0; i < size && i < kMaxUnits && data[i] != 0; ++i)
    {
        text.push_back(data[i]);
    }
    std::vector<char16> buffer(text.begin(), text.end());
    buffer.push_back(0);

    double shownValue = 0.5;
    if (size >= sizeof(shownValue))
    {
        std::memcpy(&shownValue, data, sizeof(shownValue));
    }

    double scanned = 0;
    const bool hasNumber = String(text.c_str()).scanFloat(scanned);
    for (ParamID id : kAllIds)
    {
        double value = kUnwritten;
        const tresult result = controller.getParamValueByString(id, buffer.data(), value);
        double expected = kUnwritten;
        const bool ok = expectedReading(id, text, hasNumber, scanned, expected);
        require(result == (ok ? kResultOk : kResultFalse));
        require(same(value, expected));
        checkShown(controller, id, value);
        checkShown(controller, id, shownValue);
    }
    double value = kUnwritten;
    require(controller.getParamValueByString(124, buffer.data(), value) == kResultFalse);
    require(value == kUnwritten);

    require(valuesOf(controller) == before);
    return 0;
}
