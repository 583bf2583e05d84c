/*
 * Serves class records to the host and creates objects from them. registerClass stores a record in
 * 8-bit and UTF-16 form along with its create function; the info calls then copy one form out by
 * index, and createInstance looks a class up by its id. Classes must be registered before the host
 * counts or creates them. The factory is reference counted, starts at one and deletes itself when
 * the last reference is released.
 */
#include "sdk/pluginfactory.h"

#include "base/funknownimpl.h"

#include <cstring>
#include <new>

namespace Steinberg
{

IPluginFactory* liveFactory = nullptr;

namespace
{
template <size_t N> void widen(char16 (&dst)[N], const char8* src, size_t srcSize)
{
    size_t i = 0;
    for (; i < N && i < srcSize && src[i] != 0; ++i)
    {
        // Going through unsigned char prevents sign extension: where char is signed, byte 0xE9
        // would otherwise become 0xFFE9 instead of 0x00E9.
        dst[i] = static_cast<char16>(static_cast<unsigned char>(src[i]));
    }
    // Zeroing the tail means no leftover memory reaches the host when the record is copied whole.
    for (; i < N; ++i)
    {
        dst[i] = 0;
    }
}
} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
    // Destroying a factory other than the published one must leave the pointer alone.
    if (liveFactory == this)
    {
        liveFactory = nullptr;
    }
}

bool CPluginFactory::registerClass(const PClassInfo2* info, FactoryCreateFunction createFunc,
                                   void* context)
{
    if (!info || !createFunc)
    {
        return false;
    }
    // The context pointer is stored as it is and handed to createFunc later, so what it points to
    // must outlive the last creation. Ids are not compared with existing entries; for a duplicate,
    // createInstance uses the one registered first.
    ClassEntry entry;
    entry.info8 = *info;
    std::memset(&entry.info16, 0, sizeof(entry.info16));
    std::memcpy(entry.info16.cid, info->cid, sizeof(TUID));
    entry.info16.cardinality = info->cardinality;
    std::memcpy(entry.info16.category, info->category, sizeof(info->category));
    widen(entry.info16.name, info->name, sizeof(info->name));
    entry.info16.classFlags = info->classFlags;
    std::memcpy(entry.info16.subCategories, info->subCategories, sizeof(info->subCategories));
    widen(entry.info16.vendor, info->vendor, sizeof(info->vendor));
    widen(entry.info16.version, info->version, sizeof(info->version));
    widen(entry.info16.sdkVersion, info->sdkVersion, sizeof(info->sdkVersion));
    entry.createFunc = createFunc;
    entry.context = context;
    // Running out of memory becomes a false result, so the exception does not reach the caller.
    try
    {
        classes.push_back(entry);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
    {
        return kInvalidArgument;
    }
    if (iidEqual(iid, FUnknown::iid) || iidEqual(iid, IPluginFactory::iid) ||
        iidEqual(iid, IPluginFactory2::iid) || iidEqual(iid, IPluginFactory3::iid))
    {
        // The caller receives its own reference. One pointer serves the four ids because the
        // interfaces form a single inheritance chain.
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
    // fetch_add returns the count before the addition, hence the + 1.
    return refCount.fetch_add(1) + 1;
}

uint32 PLUGIN_API CPluginFactory::release()
{
    // Kept in a local because the member is gone once the object has been deleted.
    const uint32 count = refCount.fetch_sub(1) - 1;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info)
    {
        *info = factoryInfo;
    }
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
    if (index < 0 || index >= static_cast<int32>(classes.size()))
    {
        return nullptr;
    }
    // Points into the vector, so it holds until the next registerClass, which may move the
    // entries.
    return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
    {
        return kInvalidArgument;
    }
    // Copied field by field because the short record has no room for the fields from classFlags
    // on.
    std::memcpy(info->cid, entry->info8.cid, sizeof(TUID));
    info->cardinality = entry->info8.cardinality;
    std::memcpy(info->category, entry->info8.category, sizeof(info->category));
    std::memcpy(info->name, entry->info8.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
    {
        return kInvalidArgument;
    }
    *info = entry->info8;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
    {
        return kInvalidArgument;
    }
    *info = entry->info16;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj)
    {
        return kInvalidArgument;
    }
    *obj = nullptr;
    if (!cid || !iid)
    {
        return kNoInterface;
    }
    for (const ClassEntry& entry : classes)
    {
        // Despite its string type, cid is read as 16 raw bytes, which may include zeros.
        if (!iidEqual(entry.info8.cid, cid))
        {
            continue;
        }
        FUnknown* instance = entry.createFunc(entry.context);
        if (!instance)
        {
            return kNoInterface;
        }
        const tresult result = instance->queryInterface(iid, obj);
        // Gives up the creation reference. On success the one queryInterface added keeps the
        // object alive; on failure this release lets the object go.
        instance->release();
        if (result != kResultOk || !*obj)
        {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* /*context*/)
{
    return kNotImplemented;
}

} // namespace Steinberg
