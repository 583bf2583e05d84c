/*
 * Implements the host context and the messages and attribute lists that a plug-in can have it
 * create. Attribute values share one map keyed by id, so a set replaces an earlier value of
 * whatever type, and a get succeeds only for the type stored last. Numbers and strings are copied
 * out through fetch, while getBinary lends a pointer into the map.
 */
#include "host/hostapplication.h"

#include "host/text.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{

namespace
{

// A missing id and a value of another type both answer kResultFalse and leave out untouched.
// Nothing is converted: after setInt on an id, getFloat on it fails.
template <class T, class Map> tresult fetch(const Map& values, const char* id, T& out)
{
    if (!id)
    {
        return kInvalidArgument;
    }
    auto found = values.find(id);
    if (found == values.end() || !std::holds_alternative<T>(found->second))
    {
        return kResultFalse;
    }
    out = std::get<T>(found->second);
    return kResultOk;
}

} // namespace

tresult PLUGIN_API AttributeList::setInt(AttrID id, int64 value)
{
    if (!id)
    {
        return kInvalidArgument;
    }
    values[id] = value;
    return kResultOk;
}

tresult PLUGIN_API AttributeList::getInt(AttrID id, int64& value)
{
    return fetch(values, id, value);
}

tresult PLUGIN_API AttributeList::setFloat(AttrID id, double value)
{
    if (!id)
    {
        return kInvalidArgument;
    }
    values[id] = value;
    return kResultOk;
}

tresult PLUGIN_API AttributeList::getFloat(AttrID id, double& value)
{
    return fetch(values, id, value);
}

tresult PLUGIN_API AttributeList::setString(AttrID id, const TChar* string)
{
    if (!id || !string)
    {
        return kInvalidArgument;
    }
    // Copies up to the terminating zero, so the caller's buffer is not needed afterwards.
    values[id] = std::u16string(string);
    return kResultOk;
}

tresult PLUGIN_API AttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes)
{
    // There must be room for the terminator; this also keeps the subtraction below from wrapping.
    if (!string || sizeInBytes < sizeof(TChar))
    {
        return kInvalidArgument;
    }
    std::u16string text;
    const tresult result = fetch(values, id, text);
    if (result != kResultOk)
    {
        return result;
    }
    // Eight bytes hold four units, so a text of ten is cut to three plus the terminator. The cut
    // is not reported: the result is still kResultOk.
    const size_t units = std::min<size_t>(text.size(), sizeInBytes / sizeof(TChar) - 1);
    std::copy_n(text.begin(), units, string);
    string[units] = 0;
    return kResultOk;
}

tresult PLUGIN_API AttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
    // Null data is accepted with a size of zero and stored as an empty value.
    if (!id || (!data && sizeInBytes > 0))
    {
        return kInvalidArgument;
    }
    const auto* bytes = static_cast<const uint8*>(data);
    values[id] = std::vector<uint8>(bytes, bytes + sizeInBytes);
    return kResultOk;
}

tresult PLUGIN_API AttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes)
{
    if (!id)
    {
        return kInvalidArgument;
    }
    auto found = values.find(id);
    if (found == values.end() || !std::holds_alternative<std::vector<uint8>>(found->second))
    {
        return kResultFalse;
    }
    const auto& bytes = std::get<std::vector<uint8>>(found->second);
    // The pointer leads into the stored vector, so it lasts only until this id is set again or the
    // list is destroyed.
    data = bytes.data();
    sizeInBytes = static_cast<uint32>(bytes.size());
    return kResultOk;
}

// The message keeps its list alive, and getAttributes hands it out without adding a reference, so
// a caller that outlives the message needs its own.
Message::Message() : attributes(AttributeList::make()) {}

tresult PLUGIN_API HostApplication::getName(String128 text)
{
    if (!text)
    {
        return kInvalidArgument;
    }
    copyUtf16(text, 128, name);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID cid, TUID iid, void** obj)
{
    if (!obj)
    {
        return kInvalidArgument;
    }
    *obj = nullptr;
    if (!cid || !iid || !iidEqual(cid, iid))
    {
        return kNoInterface;
    }
    // The pointer is cast to the interface before it becomes a void*, because the caller reads it
    // back as exactly that type. The object's first reference goes to the caller, who must release
    // it.
    if (iidEqual(cid, Vst::IMessage::iid))
    {
        *obj = static_cast<Vst::IMessage*>(Message::make().take());
    }
    else if (iidEqual(cid, Vst::IAttributeList::iid))
    {
        *obj = static_cast<Vst::IAttributeList*>(AttributeList::make().take());
    }
    else
    {
        return kNoInterface;
    }
    // Reached only on success, so refused requests are not counted.
    ++objectsCreated;
    return kResultOk;
}

} // namespace vst3host
