// Names of the interfaces this host knows, for diagnostics.
#pragma once

#include "vst/funknown.h"

#include <string>

namespace vst3host
{

using namespace Steinberg;

struct InterfaceEntry
{
    const TUID& iid;
    const char* name;
};

// Every interface declared in platform/vst, FUnknown first.
const InterfaceEntry* knownInterfaces(size_t& count);

// The interface's name, or null for an identifier no declaration has.
const char* interfaceName(const TUID iid);

// The name, or the GUID text of an unknown identifier.
std::string describeIid(const TUID iid);

} // namespace vst3host
