// What both components share: the host context and the connection to a peer.
#pragma once

#include "base/fobject.h"
#include "vst/ivstmessage.h"

namespace Steinberg
{
namespace Vst
{

// UI thread.
class ComponentBase : public FObject, public IConnectionPoint
{
public:
    ComponentBase();
    ~ComponentBase() override;

    // Keeps the context with a reference; kResultFalse while one is already held.
    virtual tresult PLUGIN_API initialize(FUnknown* context);
    // Disconnects the peer and releases the context.
    virtual tresult PLUGIN_API terminate();

    tresult PLUGIN_API connect(IConnectionPoint* other) override;
    tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
    // A "TextMessage" reaches receiveText; any other message answers kResultFalse.
    tresult PLUGIN_API notify(IMessage* message) override;
    virtual tresult receiveText(const char8* /*text*/) { return kResultOk; }

    FUnknown* getHostContext() const { return hostContext.get(); }
    IConnectionPoint* getPeer() const { return peerConnection.get(); }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    FOBJECT_REFCOUNT_METHODS

protected:
    IPtr<FUnknown> hostContext;
    IPtr<IConnectionPoint> peerConnection;
};

} // namespace Vst
} // namespace Steinberg
