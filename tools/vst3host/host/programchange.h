// Choosing a program by name, as a host does: the controller applies it, asks for a restart,
// and the host sends every value that changed on to the processor.
#pragma once

#include "host/componenthandler.h"
#include "host/parameterchanges.h"
#include "vst/ivsteditcontroller.h"

#include <string>
#include <vector>

namespace vst3host
{

struct ProgramChoice
{
    std::string error; // empty on success
    // Sample offset 0 each, in the controller's parameter order: the program-change parameter
    // first if the controller lists it first, then every other parameter whose value changed.
    std::vector<ParameterChanges::Change> changes;
};

// Finds the parameter flagged kIsProgramChange, reads `name` through getParamValueByString
// and sets that value with setParamNormalized. If `handler` (which must be the controller's
// component handler) then saw restartComponent with kParamValuesChanged, every parameter is
// read back; the program-change parameter and each parameter whose value changed make up the
// changes. Read-only parameters are left out: the processor reports them, it does not take them.
ProgramChoice chooseProgram(Vst::IEditController& controller, ComponentHandler& handler,
                            const std::string& name);

} // namespace vst3host
