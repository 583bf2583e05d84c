/*
 * Holds a component's links to the outside: a reference to the host context and one to a single
 * peer. initialize and connect fill them, refusing while one is already held, and terminate drops
 * both. Messages come in through notify, which unpacks the text and passes it to receiveText.
 */
#include "sdk/componentbase.h"

#include "base/fstring.h"

#include <cstring>

namespace Steinberg
{
namespace Vst
{

ComponentBase::ComponentBase() = default;
ComponentBase::~ComponentBase() = default;

tresult PLUGIN_API ComponentBase::initialize(FUnknown* context)
{
    if (hostContext)
    {
        return kResultFalse;
    }
    hostContext = context;
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::terminate()
{
    if (peerConnection)
    {
        // Tell the peer before the reset, since the call needs the held pointer.
        peerConnection->disconnect(this);
        peerConnection.reset();
    }
    hostContext.reset();
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::connect(IConnectionPoint* other)
{
    if (!other)
    {
        return kInvalidArgument;
    }
    if (peerConnection)
    {
        return kResultFalse;
    }
    peerConnection = other;
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::disconnect(IConnectionPoint* other)
{
    if (peerConnection && other == peerConnection.get())
    {
        peerConnection.reset();
        return kResultOk;
    }
    return kResultFalse;
}

tresult PLUGIN_API ComponentBase::notify(IMessage* message)
{
    if (!message)
    {
        return kInvalidArgument;
    }
    const char8* id = message->getMessageID();
    if (id && std::strcmp(id, "TextMessage") == 0)
    {
        IAttributeList* attributes = message->getAttributes();
        TChar text[256] = {};
        // The size is passed in bytes: 512 for 256 two-byte characters.
        if (attributes && attributes->getString("Text", text, sizeof(text)) == kResultOk)
        {
            // Ends the text even if it filled the buffer, leaving at most 255 characters.
            text[255] = 0;
            // The converted text belongs to a temporary String that dies when this statement ends,
            // so an override of receiveText must copy what it wants to keep.
            return receiveText(String(text).text8());
        }
    }
    return kResultFalse;
}

tresult PLUGIN_API ComponentBase::queryInterface(const TUID iid, void** obj)
{
    if (obj && answerFace<IConnectionPoint>(iid, obj, this))
    {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace Vst
} // namespace Steinberg
