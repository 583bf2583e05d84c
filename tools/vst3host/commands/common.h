// What every subcommand does first: load the module and get its factory, saying why not.
#pragma once

#include "host/module.h"
#include "host/text.h"
#include "vst/ipluginbase.h"
#include "vst/vsttypes.h"

#include <string>
#include <utility>
#include <vector>

namespace vst3host
{
namespace cli
{

// Prints "vst3host: <reason>" to stderr and answers null when the path is no loadable module.
std::unique_ptr<Module> openModule(const std::string& path);

// The module's factory, or null after printing why there is none.
IPtr<IPluginFactory> openFactory(const Module& module);

// The argument of --set: "ID=VALUE" with a parameter id and a normalised value from 0 to 1.
bool parseSetOption(const std::string& text, std::pair<Vst::ParamID, Vst::ParamValue>& set);

// The first class of `category` ("Audio Module Class", "Component Controller Class") that the
// factory creates with interface I, or null.
template <class I> IPtr<I> createFirstOfCategory(IPluginFactory& factory, const char* category)
{
    for (int32 index = 0; index < factory.countClasses(); ++index)
    {
        PClassInfo info = {};
        if (factory.getClassInfo(index, &info) != kResultOk || fixedText(info.category) != category)
        {
            continue;
        }
        void* object = nullptr;
        if (factory.createInstance(info.cid, I::iid, &object) == kResultOk && object)
        {
            return IPtr<I>::adopt(static_cast<I*>(object));
        }
    }
    return {};
}

// Collects the host's loud checks: each failure names the call, what it answered and what a
// host expects. The command prints them and fails at the end rather than stopping at the first.
class Checks
{
public:
    // True when `got` is `expected`; otherwise notes the failure.
    bool result(const std::string& call, tresult got, tresult expected);
    void fail(const std::string& message);

    // Prints every failure to stderr; the command's exit status.
    int finish() const;

private:
    std::vector<std::string> failures;
};

} // namespace cli
} // namespace vst3host
