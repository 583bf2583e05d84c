// The module's class factory: a table of class records with their create functions.
#pragma once

#include "vst/ipluginbase.h"

#include <atomic>
#include <vector>

namespace Steinberg
{

using FactoryCreateFunction = FUnknown* (*)(void* context);

// Any thread, one call at a time; the count is atomic.
class CPluginFactory : public IPluginFactory3
{
public:
    explicit CPluginFactory(const PFactoryInfo& info); // count 1, no classes
    virtual ~CPluginFactory();
    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    // Keeps its own copy of the record in 8-bit and UTF-16 form. False when the table is full.
    bool registerClass(const PClassInfo2* info, FactoryCreateFunction createFunc,
                       void* context = nullptr);

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
    struct ClassEntry
    {
        PClassInfo2 info8;
        PClassInfoW info16;
        FactoryCreateFunction createFunc;
        void* context;
    };

    const ClassEntry* entryAt(int32 index) const;

    std::atomic<uint32> refCount{1};
    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
};

// The live factory, or null; cleared by the factory's destructor.
extern IPluginFactory* liveFactory;

} // namespace Steinberg
