// Loading a module from its bundle folder (or a direct .so path), as a Linux host does.
#pragma once

#include "base/funknownimpl.h"
#include "vst/ipluginbase.h"

#include <memory>
#include <string>

namespace vst3host
{

using namespace Steinberg;

class Module
{
public:
    // Loads the binary and calls ModuleEntry with its handle. Null, with the reason in `error`,
    // when the path does not exist, is not loadable, or lacks a required export.
    static std::unique_ptr<Module> load(const std::string& path, std::string& error);

    // Calls ModuleExit, then unloads. Release every object from the module before this.
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // One call of GetPluginFactory; the reference it carries belongs to the result.
    IPtr<IPluginFactory> factory() const;

    // The raw export, or null.
    void* symbol(const char* name) const;

    void* handle() const { return handle_; }
    const std::string& binaryPath() const { return binaryPath_; }

private:
    Module(void* handle, std::string binaryPath);

    void* handle_;
    std::string binaryPath_;
};

// The binary inside a bundle folder (Contents/<machine>-linux/<name>.so), or `path` itself when
// it is a file. Empty, with the reason in `error`, when there is nothing to load there.
std::string resolveBinary(const std::string& path, std::string& error);

// "<uname -m>-linux", the bundle's folder for this machine.
std::string architectureFolder();

} // namespace vst3host
