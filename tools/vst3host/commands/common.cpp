/*
 * Loads a module and fetches its factory, printing the reason on stderr and returning null when
 * either step fails. Checks gathers the messages of failed calls without stopping the command, and
 * its finish prints them and turns them into the exit status. The --set parser prints nothing and
 * reports bad text only through its return value.
 */
#include "commands/common.h"

#include "commands/commands.h"
#include "host/results.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

bool parseSetOption(const std::string& text, std::pair<Vst::ParamID, Vst::ParamValue>& set)
{
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size() || text[0] == '-')
    {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long id = std::strtoul(text.c_str(), &end, 10);
    // The number must stop exactly at the equals sign, so "12x=0.5" fails, and must fit 32 bits
    // before it is narrowed.
    if (errno || end != text.c_str() + equals || id > 0xFFFFFFFFul)
    {
        return false;
    }
    const double value = std::strtod(text.c_str() + equals + 1, &end);
    // The negated range also rejects NaN, which fails both comparisons. "7=0.25" passes and gives
    // {7, 0.25}.
    if (*end || !(value >= 0.0 && value <= 1.0))
    {
        return false;
    }
    set = {static_cast<Vst::ParamID>(id), value};
    return true;
}

} // namespace cli
} // namespace vst3host
