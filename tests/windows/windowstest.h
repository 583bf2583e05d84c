// Shared by the wine tests: the built module loaded as a host loads it, the values a Windows host
// sees (written out here, not taken from the module's headers), and small host-side objects.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "vst/ibstream.h"
#include "vst/ipluginbase.h"
#include "vst/ivstparameterchanges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace wintest
{

using namespace Steinberg;

// Result codes are COM HRESULTs on Windows.
constexpr tresult resultOk = 0;
constexpr tresult resultFalse = 1;
constexpr tresult noInterface = static_cast<tresult>(0x80004002u);
constexpr tresult invalidArgument = static_cast<tresult>(0x80070057u);
constexpr tresult notImplemented = static_cast<tresult>(0x80004001u);

// Class identifiers as the 16 bytes a Windows host passes to createInstance.
constexpr unsigned char processorCid[16] = {0xF0, 0x52, 0x4D, 0xC7, 0x13, 0xF2, 0x6F, 0x48,
                                            0xBB, 0x48, 0x4B, 0x6F, 0x8D, 0xDD, 0x7B, 0x10};
constexpr unsigned char controllerCid[16] = {0x64, 0xAF, 0x4F, 0xD5, 0x9A, 0xEF, 0x5F, 0x41,
                                             0xA5, 0xEF, 0x96, 0x32, 0x47, 0x74, 0xC1, 0xC9};

inline const char* bytes(const unsigned char* p)
{
    return reinterpret_cast<const char*>(p);
}

inline const wchar_t* wide(const char16_t* text)
{
    return reinterpret_cast<const wchar_t*>(text);
}

std::string readFile(const char* path);

// An export of a loaded module as the function type it has.
template <typename Function> Function exportedFunction(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The UTF-16 text of a fixed field up to its terminator, and whether only zeros follow it.
std::u16string fieldText(const char16_t* field, size_t size, bool* zeroPadded = nullptr);

// The module, loaded once per test program by path, the way a host loads it.
struct LoadedModule
{
    HMODULE handle = nullptr;
    DWORD loadError = 0;
    GetFactoryProc getFactory = nullptr;
    bool (*initDll)() = nullptr;
    bool (*exitDll)() = nullptr;

    static LoadedModule& get();
};

// Host objects live on the test's stack: the count is kept only to see what the module does.
template <typename Face> class HostObject : public Face
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (iidEqual(iid, FUnknown::iid) || iidEqual(iid, Face::iid))
        {
            addRef();
            *obj = this;
            return resultOk;
        }
        *obj = nullptr;
        return noInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++count; }
    uint32 PLUGIN_API release() override { return --count; }

    uint32 count = 1;
};

class MemoryStream : public HostObject<IBStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<unsigned char> content) : data(std::move(content)) {}

    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
    tresult PLUGIN_API tell(int64* pos) override;

    std::vector<unsigned char> data;
    size_t position = 0;
};

class ValueQueue : public HostObject<Vst::IParamValueQueue>
{
public:
    explicit ValueQueue(Vst::ParamID queueId) : id(queueId) {}

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(values.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value) override;
    tresult PLUGIN_API addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index) override;

    Vst::ParamID id;
    std::vector<Vst::ParamValue> values;
};

class ParameterChanges : public HostObject<Vst::IParameterChanges>
{
public:
    ParameterChanges() { queues.reserve(64); } // queue addresses stay valid during a block

    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues.size()); }
    Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    Vst::IParamValueQueue* PLUGIN_API addParameterData(const Vst::ParamID& id,
                                                       int32& index) override;

    void add(Vst::ParamID id, Vst::ParamValue value);

    std::vector<ValueQueue> queues;
};

} // namespace wintest
