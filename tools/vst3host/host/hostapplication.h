// The host context handed to initialize and setHostContext, and the messages it creates.
#pragma once

#include "host/hostobject.h"
#include "vst/ivsthostapplication.h"
#include "vst/ivstmessage.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vst3host
{

class AttributeList final : public HostObject<AttributeList, Vst::IAttributeList>
{
public:
    tresult PLUGIN_API setInt(AttrID id, int64 value) override;
    tresult PLUGIN_API getInt(AttrID id, int64& value) override;
    tresult PLUGIN_API setFloat(AttrID id, double value) override;
    tresult PLUGIN_API getFloat(AttrID id, double& value) override;
    tresult PLUGIN_API setString(AttrID id, const TChar* string) override;
    // Copies at most sizeInBytes / 2 - 1 units, always terminated.
    tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) override;
    tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
    // The data stays owned by the list.
    tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;

    size_t size() const { return values.size(); }

private:
    using Value = std::variant<int64, double, std::u16string, std::vector<uint8>>;
    std::map<std::string, Value> values;
};

class Message final : public HostObject<Message, Vst::IMessage>
{
public:
    Message();

    FIDString PLUGIN_API getMessageID() override { return id.empty() ? nullptr : id.c_str(); }
    void PLUGIN_API setMessageID(FIDString messageId) override { id = messageId ? messageId : ""; }
    Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes.get(); }

private:
    std::string id;
    IPtr<AttributeList> attributes;
};

class HostApplication final : public HostObject<HostApplication, Vst::IHostApplication>
{
public:
    static constexpr const char* name = "vst3host";

    tresult PLUGIN_API getName(String128 text) override;
    // IMessage and IAttributeList objects, when cid and iid both name the interface.
    tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) override;

    int created() const { return objectsCreated; }

private:
    int objectsCreated = 0;
};

} // namespace vst3host
