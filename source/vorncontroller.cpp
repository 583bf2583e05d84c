#include "vorncontroller.h"

#include "vst/ivstcomponent.h"

#include <new>

namespace Steinberg
{
namespace Vst
{

FUnknown* VornController::createInstance(void* /*context*/)
{
    auto* controller = new (std::nothrow) VornController;
    return controller ? static_cast<IEditController*>(controller) : nullptr;
}

tresult PLUGIN_API VornController::initialize(FUnknown* context)
{
    return EditControllerEx1::initialize(context);
}

tresult PLUGIN_API VornController::terminate()
{
    return EditControllerEx1::terminate();
}

tresult PLUGIN_API VornController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string)
{
    return EditController::getParamStringByValue(tag, valueNormalized, string);
}

tresult PLUGIN_API VornController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized)
{
    return EditController::getParamValueByString(tag, string, valueNormalized);
}

tresult PLUGIN_API VornController::getUnitByBus(MediaType type, BusDirection dir, int32 busIndex,
                                                int32 channel, UnitID& unitId)
{
    if (type == kEvent && dir == kInput && busIndex == 0 && channel == 0)
    {
        unitId = kRootUnitId;
        return kResultOk;
    }
    return kResultFalse;
}

} // namespace Vst
} // namespace Steinberg
