/*
 * Counts references atomically and passes change messages on to registered dependents. The count
 * starts at one for the creator, and the release() that brings it to zero deletes the object.
 * changed() works on a copy of the dependent list and calls update() with the mutex free, so a
 * dependent can add or remove entries from inside the call.
 */
#include "base/fobject.h"

#include <algorithm>
#include <cstring>

namespace Steinberg
{

FObject::~FObject() = default;

tresult PLUGIN_API FObject::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
    {
        return kInvalidArgument;
    }
    if (iidEqual(iid, FUnknown::iid))
    {
        addRef();
        *obj = unknownCast();
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API FObject::addRef()
{
    return refCount.fetch_add(1) + 1;
}

uint32 PLUGIN_API FObject::release()
{
    // fetch_sub returns the old value, so exactly one caller sees zero. The local copy is also
    // needed for the return, when the object is already gone.
    const uint32 count = refCount.fetch_sub(1) - 1;
    if (count == 0)
    {
        // Keep the count from dropping again while the destructor runs.
        refCount.store(1);
        delete this;
    }
    return count;
}

bool FObject::isTypeOf(FClassID s, bool /*askBaseClass*/) const
{
    return s && std::strcmp(s, "FObject") == 0;
}

void FObject::addDependent(IDependent* dep)
{
    if (!dep)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(dependentsLock);
    // Duplicates are kept: a dependent added twice is told twice and needs two removals.
    dependents.push_back(dep);
}

void FObject::removeDependent(IDependent* dep)
{
    std::lock_guard<std::mutex> guard(dependentsLock);
    auto it = std::find(dependents.begin(), dependents.end(), dep);
    if (it != dependents.end())
    {
        dependents.erase(it);
    }
}

void FObject::changed(int32 msg)
{
    std::vector<IDependent*> current;
    {
        std::lock_guard<std::mutex> guard(dependentsLock);
        current = dependents;
    }
    for (IDependent* dep : current)
    {
        // A dependent may remove others (or itself) while being told.
        bool stillThere = false;
        {
            std::lock_guard<std::mutex> guard(dependentsLock);
            stillThere = std::find(dependents.begin(), dependents.end(), dep) != dependents.end();
        }
        if (stillThere)
        {
            dep->update(unknownCast(), msg);
        }
    }
    updateDone(msg);
}

void FObject::deferUpdate(int32 msg)
{
    // No idle loop to defer to: report at once.
    changed(msg);
}

} // namespace Steinberg
