/*
 * Builds a working processor and controller pair from a module's factory and takes it apart again.
 * open goes step by step and returns at the first failure, leaving what it has made in the
 * members. close reads those members and the two initialised flags to undo just the steps that
 * were reached, so it suits a half-opened session as well as a complete one. The factory's module
 * must stay loaded until close has released the objects.
 */
#include "commands/session.h"

#include "commands/common.h"
#include "host/memorystream.h"
#include "host/results.h"

#include <cstdio>

namespace vst3host
{
namespace cli
{

using namespace Steinberg::Vst;

bool PluginSession::expect(const std::string& call, tresult got, tresult expected) const
{
    const std::string message = checkResult(call, got, expected);
    if (!message.empty())
    {
        fail(message);
    }
    return message.empty();
}

void PluginSession::fail(const std::string& message) const
{
    std::fprintf(stderr, "vst3host %s: %s\n", command, message.c_str());
}

bool PluginSession::open(IPluginFactory& factory)
{
    component = createFirstOfCategory<IComponent>(factory, "Audio Module Class");
    if (!component)
    {
        fail("the module makes no audio processor");
        return false;
    }
    processor = queryFace<IAudioProcessor>(component.get());
    if (!processor)
    {
        fail("the audio component does not answer IAudioProcessor");
        return false;
    }
    if (!expect("IComponent::initialize", component->initialize(host->unknown()), kResultOk))
    {
        return false;
    }
    // Set only after success, so that close terminates the component only if it was really
    // initialised.
    componentInitialized = true;

    TUID controllerClass = {};
    void* object = nullptr;
    if (!expect("IComponent::getControllerClassId",
                component->getControllerClassId(controllerClass), kResultOk) ||
        !expect("IPluginFactory::createInstance(controller)",
                factory.createInstance(controllerClass, IEditController::iid, &object),
                kResultOk) ||
        !object)
    {
        return false;
    }
    // createInstance hands over a reference, which adopt takes without adding another.
    controller = IPtr<IEditController>::adopt(static_cast<IEditController*>(object));
    if (!expect("IEditController::initialize", controller->initialize(host->unknown()), kResultOk))
    {
        return false;
    }
    controllerInitialized = true;
    if (!expect("IEditController::setComponentHandler",
                controller->setComponentHandler(handler.get()), kResultOk))
    {
        return false;
    }
    processorPoint = queryFace<IConnectionPoint>(component.get());
    controllerPoint = queryFace<IConnectionPoint>(controller.get());
    // The link is optional: if either side lacks a connection point, neither is connected.
    if (processorPoint && controllerPoint)
    {
        processorPoint->connect(controllerPoint.get());
        controllerPoint->connect(processorPoint.get());
    }
    auto stream = MemoryStream::make();
    if (!expect("IComponent::getState", component->getState(stream.get()), kResultOk))
    {
        return false;
    }
    // Writing left the position at the end, and the controller would read nothing without this
    // rewind.
    stream->setPosition(0);
    return expect("IEditController::setComponentState", controller->setComponentState(stream.get()),
                  kResultOk);
}

void PluginSession::close()
{
    // The two sides let go of each other while both are still initialised, before either is
    // terminated.
    if (processorPoint && controllerPoint)
    {
        processorPoint->disconnect(controllerPoint.get());
        controllerPoint->disconnect(processorPoint.get());
    }
    processorPoint.reset();
    controllerPoint.reset();
    if (controller)
    {
        controller->setComponentHandler(nullptr);
        if (controllerInitialized)
        {
            controller->terminate();
        }
    }
    if (component && componentInitialized)
    {
        component->terminate();
    }
    controller.reset();
    processor.reset();
    component.reset();
    // With the pointers empty and the flags cleared, the destructor's second call does nothing.
    componentInitialized = false;
    controllerInitialized = false;
}

} // namespace cli
} // namespace vst3host
