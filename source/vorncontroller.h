// The edit controller: parameters, the "Bank" program list, the state mirror and the editor.
#pragma once

#include "sdk/editcontroller.h"

namespace Steinberg
{
namespace Vst
{

class VornController : public EditControllerEx1
{
public:
    static FUnknown* createInstance(void* context);

    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;
    // Mirrors the processor's saved state into the parameters, the indicators included.
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    // As the base; a change of the program-change parameter (kBankId) also applies that
    // program and asks the host to re-read every value.
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
    tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                             String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                             ParamValue& valueNormalized) override;
    tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                    UnitID& unitId) override;
    IPlugView* PLUGIN_API createView(FIDString name) override;
};

} // namespace Vst
} // namespace Steinberg
