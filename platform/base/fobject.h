// Reference-counted base object with dependents that are told about changes.
#pragma once

#include "base/funknownimpl.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Steinberg
{

using FClassID = const char*;

// Receives change reports from the objects it depends on. UI thread.
class IDependent : public FUnknown
{
public:
    // changed() hands these values through without acting on them; in particular, release() sends
    // no message when the object is destroyed.
    enum ChangeMessage : int32
    {
        kWillChange,
        kChanged,
        kDestroyed,
        kWillDestroy
    };

    virtual void PLUGIN_API update(FUnknown* changedUnknown, int32 message) = 0;
};

class FObject : public IDependent
{
public:
    FObject() = default;
    // A copy would duplicate neither the count nor the registrations in a meaningful way, so
    // objects are shared by reference only.
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;
    void PLUGIN_API update(FUnknown*, int32) override {}

    virtual ~FObject();

    // Passes false for the base class search, but the version of isTypeOf in this class ignores
    // that flag and matches only "FObject".
    virtual bool isA(FClassID s) const { return isTypeOf(s, false); }
    virtual FClassID isA() const { return "FObject"; }
    virtual bool isTypeOf(FClassID s, bool askBaseClass = true) const;
    virtual void addDependent(IDependent* dep);
    virtual void removeDependent(IDependent* dep);
    virtual void changed(int32 msg = kChanged);
    virtual void deferUpdate(int32 msg = kChanged);
    // Hook called once at the end of changed(), after the last dependent has been told.
    virtual void updateDone(int32 /*msg*/) {}
    virtual bool isEqualInstance(FUnknown* d) { return unknownCast() == d; }

    // Going through IDependent fixes one FUnknown address for the object. queryInterface,
    // changed() and isEqualInstance all use it, so comparing pointers works as an identity test.
    FUnknown* unknownCast() { return static_cast<FUnknown*>(static_cast<IDependent*>(this)); }
    uint32 getRefCount() const { return refCount.load(); }

private:
    // Starts at one, so a new object belongs to its creator and should be adopted rather than
    // counted again.
    std::atomic<uint32> refCount{1};
    std::mutex dependentsLock;
    // Raw pointers without a reference: a dependent has to remove itself before it is destroyed.
    // Guarded by dependentsLock.
    std::vector<IDependent*> dependents;
};

// Forwards FUnknown's counting to FObject in classes that inherit FUnknown more than once.
#define FOBJECT_REFCOUNT_METHODS                                                                   \
    uint32 PLUGIN_API addRef() override                                                            \
    {                                                                                              \
        return FObject::addRef();                                                                  \
    }                                                                                              \
    uint32 PLUGIN_API release() override                                                           \
    {                                                                                              \
        return FObject::release();                                                                 \
    }

} // namespace Steinberg
