// The controller part of `vst3host info`: parameters, units and program lists as a host lists them.
#pragma once

#include "commands/common.h"
#include "vst/ipluginbase.h"

namespace vst3host
{
namespace cli
{

// Creates the controller class `info` names, initializes it and prints every parameter (index,
// id, title, units, flags, step count, default and its text), every unit and every program list
// with its program names. Failures are noted in `checks`.
void printController(IPluginFactory& factory, const PClassInfo2& info, Checks& checks);

} // namespace cli
} // namespace vst3host
