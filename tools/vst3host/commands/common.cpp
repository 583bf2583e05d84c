#include "commands/common.h"

#include "commands/commands.h"
#include "host/results.h"

#include <cstdio>

namespace vst3host
{
namespace cli
{

std::unique_ptr<Module> openModule(const std::string& path)
{
    std::string error;
    auto module = Module::load(path, error);
    if (!module)
    {
        std::fprintf(stderr, "vst3host: %s\n", error.c_str());
    }
    return module;
}

IPtr<IPluginFactory> openFactory(const Module& module)
{
    auto factory = module.factory();
    if (!factory)
    {
        std::fprintf(stderr, "vst3host: GetPluginFactory of %s answered null\n",
                     module.binaryPath().c_str());
    }
    return factory;
}

bool Checks::result(const std::string& call, tresult got, tresult expected)
{
    const std::string message = checkResult(call, got, expected);
    if (!message.empty())
    {
        failures.push_back(message);
    }
    return message.empty();
}

void Checks::fail(const std::string& message)
{
    failures.push_back(message);
}

int Checks::finish() const
{
    for (const auto& message : failures)
    {
        std::fprintf(stderr, "error: %s\n", message.c_str());
    }
    return failures.empty() ? kSuccess : kFailure;
}

} // namespace cli
} // namespace vst3host
