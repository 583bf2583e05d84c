// setComponentState on arbitrary bytes: a short state changes no parameter, a whole one sets
// every parameter to its mirrored value, always within 0..1, and nothing is asked of the host.
#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/memorystream.h"
#include "indicators.h"
#include "parameters.h"
#include "vorncontroller.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// 24 words of four bytes each, so the highest word index read below is 23.
constexpr size_t kStateSize = 96;

// Values are compared by position, so this order must match the order in which expectedMirror
// pushes its results.
const ParamID kAllIds[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                           110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
                           120, 121, 122, 123, 200, 201, 202, 203, 204, 205};

// Aborts instead of using assert, so the checks also hold in builds that define NDEBUG.
void require(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

// Members are destroyed in reverse order, so the controller reference goes before the handler and
// the host.
struct Session
{
    IPtr<vst3host::HostApplication> host = vst3host::HostApplication::make();
    IPtr<vst3host::ComponentHandler> handler = vst3host::ComponentHandler::make();
    IPtr<VornController> controller = IPtr<VornController>::adopt(new VornController);

    Session()
    {
        require(controller->initialize(host->unknown()) == kResultOk);
        controller->setComponentHandler(handler.get());
    }
};

// Reads word `index` as little-endian whatever the machine's byte order: bytes 02 00 00 00 give 2.
// The caller must make sure that the word lies within the data.
int32 int32At(const uint8_t* data, size_t index)
{
    uint32 bits = 0;
    for (int byte = 3; byte >= 0; --byte)
    {
        bits = (bits << 8) | data[4 * index + static_cast<size_t>(byte)];
    }
    int32 value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

float floatAt(const uint8_t* data, size_t index)
{
    const int32 bits = int32At(data, index);
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// What the parameter holds after setNormalized(value).
ParamValue stored(ParamValue value)
{
    // The negated test also catches NaN, which becomes 0.
    return !(value >= 0.0) ? 0.0 : value > 1.0 ? 1.0 : value;
}

// Needs all 96 bytes. The result holds 1 + 1 + 6 + 15 + 1 + 6 = 30 values, one for each entry of
// kAllIds.
std::vector<ParamValue> expectedMirror(const uint8_t* data)
{
    std::vector<ParamValue> values;
    const int32 mode = int32At(data, 1);
    // Any nonzero word counts as on, negative ones included.
    values.push_back(int32At(data, 0) != 0 ? 1.0 : 0.0);
    values.push_back(mode == 0 ? 0.0 : mode == 1 ? 0.5 : 1.0);
    for (size_t i = 2; i < 8; ++i)
    {
        values.push_back(stored(dbToNormalized(floatAt(data, i))));
    }
    for (size_t i = 8; i < 23; ++i)
    {
        values.push_back(int32At(data, i) != 0 ? 1.0 : 0.0);
    }
    // Index 2 gives about 0.667, while 5 is held at 1 and -1 at 0.
    values.push_back(stored(static_cast<ParamValue>(int32At(data, 23)) * (1.0 / 3.0)));
    // The indicators take a swap as on only at exactly 1: a word of 2 sets the switch parameter to
    // 1.0 but counts as unswapped here.
    const IndicatorCodes codes = indicatorCodes(mode, int32At(data, 20) == 1,
                                                int32At(data, 21) == 1, int32At(data, 22) == 1);
    for (float code : codes.code)
    {
        values.push_back(code);
    }
    return values;
}

std::vector<ParamValue> valuesOf(VornController& controller)
{
    std::vector<ParamValue> values;
    for (ParamID id : kAllIds)
    {
        values.push_back(controller.getParamNormalized(id));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Kept across inputs, so `before` may hold what an earlier input left, not the defaults.
    static Session session;
    VornController& controller = *session.controller;
    const std::vector<ParamValue> before = valuesOf(controller);

    auto stream = vst3host::MemoryStream::make(std::vector<uint8>(data, data + size));
    const tresult result = controller.setComponentState(stream.get());
    const std::vector<ParamValue> after = valuesOf(controller);

    if (size < kStateSize)
    {
        require(result == kResultFalse);
        require(after == before);
    }
    else
    {
        require(result == kResultOk);
        // Bytes after the 96th must stay unread.
        require(stream->position() == static_cast<int64>(kStateSize));
        require(after == expectedMirror(data));
    }
    for (ParamValue value : after)
    {
        // NaN fails this too, since both comparisons are then false.
        require(value >= 0.0 && value <= 1.0);
    }
    require(session.handler->events().empty());
    return 0;
}
