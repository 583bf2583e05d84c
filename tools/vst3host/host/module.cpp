/*
 * Turns a path into a running module. load() resolves the path to a binary, opens it, checks the
 * required exports and calls ModuleEntry; a Module object comes into being only after that call
 * has answered true. The object then owns the handle, and its destructor calls ModuleExit while
 * the code is still mapped, before dlclose. Failures while resolving or loading come back as an
 * empty string or null, with the reason in the caller's error string.
 */
#include "host/module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <utility>

namespace vst3host
{

namespace
{

using EntryProc = bool(PLUGIN_API*)(void*);
using ExitProc = bool(PLUGIN_API*)();

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Strips trailing slashes, the leading folders and the last extension: "/p/Gain.vst3/" gives
// "Gain" and "My.Amp.vst3" gives "My.Amp". A dot in first place does not start an extension, so
// ".vst3" stays whole.
std::string baseName(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

std::string architectureFolder()
{
    struct utsname machine;
    if (uname(&machine) != 0)
    {
        return "x86_64-linux";
    }
    return std::string(machine.machine) + "-linux";
}

std::string resolveBinary(const std::string& path, std::string& error)
{
    if (!exists(path))
    {
        error = "no such file or folder: " + path;
        return {};
    }
    if (!isFolder(path))
    {
        return path;
    }
    std::string binary = path;
    // An empty path has already failed in exists(), so back() has a character to read.
    if (binary.back() != '/')
    {
        binary += '/';
    }
    // On an x86_64 machine "/p/Gain.vst3" becomes "/p/Gain.vst3/Contents/x86_64-linux/Gain.so".
    binary += "Contents/" + architectureFolder() + "/" + baseName(path) + ".so";
    if (!exists(binary))
    {
        error = "not a VST 3 bundle: " + path + " has no " + binary;
        return {};
    }
    return binary;
}

std::unique_ptr<Module> Module::load(const std::string& path, std::string& error)
{
    const std::string binary = resolveBinary(path, error);
    if (binary.empty())
    {
        return nullptr;
    }
    void* handle = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        // dlerror clears its message once read, so the answer is kept instead of asking twice.
        const char* reason = dlerror();
        error = "cannot load " + binary + ": " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    // Linux hosts require all three; a module without them is refused before any call.
    for (const char* name : {"GetPluginFactory", "ModuleEntry", "ModuleExit"})
    {
        if (!dlsym(handle, name))
        {
            error = "not a VST 3 module: " + binary + " does not export " + name;
            dlclose(handle);
            return nullptr;
        }
    }
    auto entry = reinterpret_cast<EntryProc>(dlsym(handle, "ModuleEntry"));
    // On false no Module is built, so ModuleExit is not called for an entry that did not succeed.
    if (!entry(handle))
    {
        error = "ModuleEntry of " + binary + " answered false";
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<Module>(new Module(handle, binary));
}

Module::Module(void* handle, std::string binaryPath)
    : handle_(handle), binaryPath_(std::move(binaryPath))
{
}

Module::~Module()
{
    if (auto exit = reinterpret_cast<ExitProc>(symbol("ModuleExit")))
    {
        exit();
    }
    dlclose(handle_);
}

IPtr<IPluginFactory> Module::factory() const
{
    auto getFactory = reinterpret_cast<GetFactoryProc>(symbol("GetPluginFactory"));
    return IPtr<IPluginFactory>::adopt(getFactory ? getFactory() : nullptr);
}

void* Module::symbol(const char* name) const
{
    return dlsym(handle_, name);
}

} // namespace vst3host
