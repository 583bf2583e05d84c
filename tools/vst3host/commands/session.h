// Processor and controller as a host holds them, for the subcommands that run both.
#pragma once

#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "vst/ipluginbase.h"
#include "vst/ivstaudioprocessor.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"
#include "vst/ivstmessage.h"

#include <string>

namespace vst3host
{
namespace cli
{

// open(): created, initialised, the component handler set, connected both ways, the controller
// told the processor's state. close() undoes it in a host's order. Failures are printed as
// "vst3host COMMAND: ...", naming the call, what it answered and what a host expects.
class PluginSession
{
public:
    explicit PluginSession(const char* command) : command(command) {}
    ~PluginSession() { close(); }
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    bool open(IPluginFactory& factory);
    void close();

    // True when `got` is `expected`; otherwise prints the failure.
    bool expect(const std::string& call, tresult got, tresult expected) const;
    void fail(const std::string& message) const;

    IPtr<HostApplication> host = HostApplication::make();
    IPtr<ComponentHandler> handler = ComponentHandler::make();
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IAudioProcessor> processor;
    IPtr<Vst::IEditController> controller;

private:
    const char* command;
    IPtr<Vst::IConnectionPoint> processorPoint;
    IPtr<Vst::IConnectionPoint> controllerPoint;
    bool componentInitialized = false;
    bool controllerInitialized = false;
};

} // namespace cli
} // namespace vst3host
