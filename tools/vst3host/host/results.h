// Result codes by name, and the host's loud checks that name the offending call.
#pragma once

#include "vst/funknown.h"

#include <string>
#include <string_view>

namespace vst3host
{

using namespace Steinberg;

// "kResultOk", "kInvalidArgument", ...; null for a value that has no name on this platform.
// kResultTrue has the value of kResultOk and is reported as kResultOk.
const char* resultName(tresult result);

// "kResultFalse (1)", or "unknown result (42)".
std::string describeResult(tresult result);

// Empty when `got` is `expected`; otherwise
// "IComponent::initialize answered kResultFalse (1), expected kResultOk (0)".
std::string checkResult(std::string_view call, tresult got, tresult expected);

} // namespace vst3host
