// Reference-holding pointers and queryInterface helpers.
#pragma once

#include "vst/funknown.h"

#include <utility>

namespace Steinberg
{

// Holds one reference to an interface. adopt() takes over a reference the caller already owns.
template <class I> class IPtr
{
public:
    IPtr() = default;
    IPtr(I* p) : ptr(p) // NOLINT: implicit like a raw pointer
    {
        if (ptr)
        {
            ptr->addRef();
        }
    }
    IPtr(const IPtr& other) : IPtr(other.ptr) {}
    IPtr(IPtr&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    ~IPtr() { reset(); }

    IPtr& operator=(const IPtr& other)
    {
        IPtr copy(other);
        std::swap(ptr, copy.ptr);
        return *this;
    }
    IPtr& operator=(IPtr&& other) noexcept
    {
        IPtr moved(std::move(other));
        std::swap(ptr, moved.ptr);
        return *this;
    }
    IPtr& operator=(I* p) { return *this = IPtr(p); }

    static IPtr adopt(I* p)
    {
        IPtr result;
        result.ptr = p;
        return result;
    }

    void reset()
    {
        if (ptr)
        {
            std::exchange(ptr, nullptr)->release();
        }
    }
    I* take() { return std::exchange(ptr, nullptr); }

    I* get() const { return ptr; }
    I* operator->() const { return ptr; }
    I& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    bool operator==(const IPtr& other) const { return ptr == other.ptr; }
    bool operator!=(const IPtr& other) const { return ptr != other.ptr; }

private:
    I* ptr = nullptr;
};

// Asks any object for interface I; empty when it has none.
template <class I> IPtr<I> queryFace(FUnknown* unknown)
{
    void* obj = nullptr;
    if (unknown && unknown->queryInterface(I::iid, &obj) == kResultOk && obj)
    {
        return IPtr<I>::adopt(static_cast<I*>(obj));
    }
    return {};
}

// For queryInterface implementations: answers face for I when iid names I.
template <class I, class Object> bool answerFace(const TUID iid, void** obj, Object* object)
{
    if (!iidEqual(iid, I::iid))
    {
        return false;
    }
    I* face = static_cast<I*>(object);
    face->addRef();
    *obj = face;
    return true;
}

} // namespace Steinberg
