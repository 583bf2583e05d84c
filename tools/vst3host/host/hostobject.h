// Reference counting and queryInterface for the host's own objects.
#pragma once

#include "base/funknownimpl.h"

#include <atomic>
#include <tuple>
#include <utility>

namespace vst3host
{

using namespace Steinberg;

// Base of every host object: Derived (final) implements Faces, each of which extends FUnknown
// directly. Objects start with one reference; make() hands it to an IPtr.
template <class Derived, class... Faces> class HostObject : public Faces...
{
public:
    template <class... Args> static IPtr<Derived> make(Args&&... args)
    {
        return IPtr<Derived>::adopt(new Derived(std::forward<Args>(args)...));
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (!obj)
        {
            return kInvalidArgument;
        }
        auto* self = static_cast<Derived*>(this);
        if (iidEqual(iid, FUnknown::iid))
        {
            *obj = unknown();
            addRef();
            return kResultOk;
        }
        if ((answerFace<Faces>(iid, obj, self) || ...))
        {
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return ++refCount; }

    uint32 PLUGIN_API release() override
    {
        const uint32 count = --refCount;
        if (count == 0)
        {
            delete static_cast<Derived*>(this);
        }
        return count;
    }

    // The one FUnknown address of this object: that of its first interface.
    FUnknown* unknown()
    {
        using First = std::tuple_element_t<0, std::tuple<Faces...>>;
        return static_cast<First*>(static_cast<Derived*>(this));
    }

    uint32 references() const { return refCount.load(); }

protected:
    HostObject() = default;
    ~HostObject() = default;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

private:
    std::atomic<uint32> refCount{1};
};

} // namespace vst3host
