// vst3host info BUNDLE: what a host's scan sees of the module.
#include "commands/commands.h"
#include "commands/common.h"
#include "commands/controllerinfo.h"
#include "host/elfsymbols.h"
#include "host/hostapplication.h"
#include "host/interfacenames.h"
#include "host/results.h"
#include "host/text.h"
#include "vst/ivstcomponent.h"

#include <cstdio>
#include <cstring>

namespace vst3host
{
namespace cli
{

namespace
{

using namespace Steinberg::Vst;

struct Flag
{
    uint32 bit;
    const char* name;
};

// Writes the value in hex followed by the names of its known bits, in the order of the list given.
// With the bus flags, 0x5 gives "0x5 (kDefaultActive | 0x4)": the bit without a name is kept as
// hex. Zero gives just "0x0".
std::string flagText(uint32 value, std::initializer_list<Flag> known)
{
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%X", value);
    std::string names;
    uint32 rest = value;
    for (const auto& flag : known)
    {
        if (value & flag.bit)
        {
            names += (names.empty() ? "" : " | ") + std::string(flag.name);
            rest &= ~flag.bit;
        }
    }
    if (rest != 0)
    {
        char unknown[24];
        std::snprintf(unknown, sizeof(unknown), "0x%X", rest);
        names += (names.empty() ? "" : " | ") + std::string(unknown);
    }
    return names.empty() ? hex : std::string(hex) + " (" + names + ")";
}

// The interfaces of this host's table that `object` answers.
std::string answeredInterfaces(FUnknown* object)
{
    size_t count = 0;
    const InterfaceEntry* entries = knownInterfaces(count);
    std::string names;
    for (size_t i = 0; i < count; ++i)
    {
        void* face = nullptr;
        // Only the presence of the interface matters, so the reference that a successful query
        // adds is given back at once. Without the release the object would never be destroyed.
        if (object->queryInterface(entries[i].iid, &face) == kResultOk && face)
        {
            static_cast<FUnknown*>(face)->release();
            names += (names.empty() ? "" : " ") + std::string(entries[i].name);
        }
    }
    return names;
}

// Takes the version 2 record for every factory. For one that only offers the basic record the
// later fields are zero, so they print as empty texts and flags 0x0.
void printClassFields(const PClassInfo2& info)
{
    std::printf("  cid: %s\n", uidHex(info.cid).c_str());
    std::printf("  guid: %s\n", uidGuid(info.cid).c_str());
    std::printf("  cardinality: 0x%X%s\n", static_cast<unsigned>(info.cardinality),
                info.cardinality == PClassInfo::kManyInstances ? " (kManyInstances)" : "");
    std::printf("  category: %s\n", fixedText(info.category).c_str());
    std::printf("  name: %s\n", fixedText(info.name).c_str());
    std::printf("  class flags: %s\n",
                flagText(info.classFlags, {{kDistributable, "kDistributable"},
                                           {kSimpleModeSupported, "kSimpleModeSupported"}})
                    .c_str());
    std::printf("  sub-categories: %s\n", fixedText(info.subCategories).c_str());
    std::printf("  vendor: %s\n", fixedText(info.vendor).c_str());
    std::printf("  version: %s\n", fixedText(info.version).c_str());
    std::printf("  sdk version: %s\n", fixedText(info.sdkVersion).c_str());
}

// Prints the wide texts and compares the whole record with the narrow one. The class id is an
// array of bytes, hence memcmp; the texts go through fixedText on both sides so that 16-bit and
// 8-bit forms can be compared as strings. Several differing fields still make one failure.
void printUnicodeFields(const PClassInfoW& info, const PClassInfo2& narrow, Checks& checks,
                        const std::string& call)
{
    std::printf("  utf-16 name: %s\n", fixedText(info.name).c_str());
    std::printf("  utf-16 vendor: %s\n", fixedText(info.vendor).c_str());
    std::printf("  utf-16 version: %s\n", fixedText(info.version).c_str());
    std::printf("  utf-16 sdk version: %s\n", fixedText(info.sdkVersion).c_str());
    // The fields the two forms share must agree, or hosts that read one form list another class.
    if (std::memcmp(info.cid, narrow.cid, sizeof(TUID)) != 0 ||
        info.cardinality != narrow.cardinality || info.classFlags != narrow.classFlags ||
        fixedText(info.category) != fixedText(narrow.category) ||
        fixedText(info.subCategories) != fixedText(narrow.subCategories) ||
        fixedText(info.name) != fixedText(narrow.name) ||
        fixedText(info.vendor) != fixedText(narrow.vendor) ||
        fixedText(info.version) != fixedText(narrow.version) ||
        fixedText(info.sdkVersion) != fixedText(narrow.sdkVersion))
    {
        checks.fail(call + " answered a record that differs from getClassInfo2's");
    }
}

// The last case matters for records filled in by the plug-in, which may hold a value that is
// neither constant; the two helpers below do the same for directions and bus types.
const char* mediaName(MediaType type)
{
    return type == kAudio ? "audio" : type == kEvent ? "event" : "unknown media";
}

const char* directionName(BusDirection dir)
{
    return dir == kInput ? "input" : dir == kOutput ? "output" : "unknown direction";
}

const char* busTypeName(BusType type)
{
    return type == kMain ? "kMain" : type == kAux ? "kAux" : "unknown bus type";
}

// Creates the component, prints what it answers before initialize, then initializes it and lists
// its buses. `label` only identifies the class in the failure messages.
void printComponent(IPluginFactory& factory, const PClassInfo2& info, const std::string& label,
                    Checks& checks)
{
    void* object = nullptr;
    const tresult created = factory.createInstance(info.cid, IComponent::iid, &object);
    if (!checks.result("IPluginFactory::createInstance(" + label + ", IComponent)", created,
                       kResultOk) ||
        !object)
    {
        // A null object with kResultOk passes the check above, so it is noted here separately. Any
        // other result has been noted already and is not reported twice.
        if (created == kResultOk)
        {
            checks.fail("IPluginFactory::createInstance(" + label + ", IComponent) gave null");
        }
        return;
    }
    auto component = IPtr<IComponent>::adopt(static_cast<IComponent*>(object));
    std::printf("  component interfaces: %s\n", answeredInterfaces(component.get()).c_str());

    TUID controller = {};
    // A component need not have a separate controller class, so another answer only leaves this
    // line out and is no failure.
    if (component->getControllerClassId(controller) == kResultOk)
    {
        std::printf("  controller class: %s\n", uidHex(controller).c_str());
    }

    auto host = HostApplication::make();
    // After a failed initialize the buses are not asked for and terminate is not called; the
    // component is just released.
    if (!checks.result("IComponent::initialize", component->initialize(host->unknown()), kResultOk))
    {
        return;
    }
    // Gives four groups in a fixed order: audio input, audio output, event input, event output. A
    // group without buses still prints its count of 0.
    for (MediaType type : {kAudio, kEvent})
    {
        for (BusDirection dir : {kInput, kOutput})
        {
            const int32 count = component->getBusCount(type, dir);
            std::printf("  %s %s buses: %d\n", mediaName(type), directionName(dir), count);
            for (int32 index = 0; index < count; ++index)
            {
                BusInfo bus = {};
                const std::string call = std::string("IComponent::getBusInfo(") + mediaName(type) +
                                         ", " + directionName(dir) + ", " + std::to_string(index) +
                                         ")";
                if (!checks.result(call, component->getBusInfo(type, dir, index, bus), kResultOk))
                {
                    continue;
                }
                // Media type and direction come from the record, not from the request, so a wrong
                // answer is visible in the listing as well as in the failure noted below.
                std::printf("    %s %s %d: \"%s\", %d channels, %s, flags %s\n",
                            mediaName(bus.mediaType), directionName(bus.direction), index,
                            fixedText(bus.name).c_str(), bus.channelCount, busTypeName(bus.busType),
                            flagText(bus.flags, {{BusInfo::kDefaultActive, "kDefaultActive"},
                                                 {BusInfo::kIsControlVoltage, "kIsControlVoltage"}})
                                .c_str());
                if (bus.mediaType != type || bus.direction != dir)
                {
                    checks.fail(call + " described a bus of another media type or direction");
                }
            }
        }
    }
    // Pairs with the successful initialize above. The host object is still alive here, and the
    // component's own reference is dropped only when the function returns.
    checks.result("IComponent::terminate", component->terminate(), kResultOk);
}

} // namespace

// Goes from the outside in: the binary's exports, the factory, then each class with its component
// or controller. The listing is printed as it is read, while failed calls are gathered in
// `checks`, so one bad class does not hide the rest. The exit status is a failure if a single
// check failed.
int info(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
    {
        std::fprintf(stderr, "usage: vst3host info BUNDLE\n");
        return kUsage;
    }
    auto module = openModule(arguments[0]);
    if (!module)
    {
        return kFailure;
    }
    std::printf("module: %s\n", module->binaryPath().c_str());
    std::string error;
    // Works from the binary's path rather than through the factory. An error here is printed in
    // place of the list and does not affect the exit status.
    const auto exports = exportedSymbols(module->binaryPath(), error);
    std::string exportList;
    for (const auto& name : exports)
    {
        exportList += (exportList.empty() ? "" : " ") + name;
    }
    std::printf("exports: %s\n", error.empty() ? exportList.c_str() : error.c_str());

    Checks checks;
    {
        auto factory = openFactory(*module);
        if (!factory)
        {
            // openFactory has already printed the reason, and nothing has been checked yet that
            // finish could report.
            return kFailure;
        }
        // Both are null when the factory lacks the newer interface. The code below then falls back
        // to the basic record or leaves the Unicode part out, without counting it as a failure.
        auto factory2 = queryFace<IPluginFactory2>(factory.get());
        auto factory3 = queryFace<IPluginFactory3>(factory.get());
        auto host = HostApplication::make();

        // Zeroed first because the fields are printed even when the call fails; what the factory
        // did not fill in then shows as empty.
        PFactoryInfo vendor = {};
        checks.result("IPluginFactory::getFactoryInfo", factory->getFactoryInfo(&vendor),
                      kResultOk);
        std::printf("factory:\n");
        std::printf("  interfaces: %s\n", answeredInterfaces(factory.get()).c_str());
        std::printf("  vendor: %s\n", fixedText(vendor.vendor).c_str());
        std::printf("  url: %s\n", fixedText(vendor.url).c_str());
        std::printf("  email: %s\n", fixedText(vendor.email).c_str());
        std::printf("  flags: %s\n",
                    flagText(static_cast<uint32>(vendor.flags),
                             {{PFactoryInfo::kClassesDiscardable, "kClassesDiscardable"},
                              {PFactoryInfo::kLicenseCheck, "kLicenseCheck"},
                              {PFactoryInfo::kComponentNonDiscardable, "kComponentNonDiscardable"},
                              {PFactoryInfo::kUnicode, "kUnicode"}})
                        .c_str());
        if (factory3)
        {
            // The answer is shown but not checked, so a factory that declines the context does not
            // fail the command. It is given before any class is created.
            std::printf("  setHostContext: %s\n",
                        describeResult(factory3->setHostContext(host->unknown())).c_str());
        }

        const int32 count = factory->countClasses();
        std::printf("classes: %d\n", count);
        for (int32 index = 0; index < count; ++index)
        {
            const std::string label = std::to_string(index);
            PClassInfo2 record = {};
            if (factory2)
            {
                // A class whose record cannot be read has no id to create it with, so it gets no
                // section and the loop moves on to the next index.
                if (!checks.result("IPluginFactory2::getClassInfo2(" + label + ")",
                                   factory2->getClassInfo2(index, &record), kResultOk))
                {
                    continue;
                }
            }
            else
            {
                PClassInfo basic = {};
                if (!checks.result("IPluginFactory::getClassInfo(" + label + ")",
                                   factory->getClassInfo(index, &basic), kResultOk))
                {
                    continue;
                }
                // The version 2 record begins with the same fields as the basic one, so copying
                // the smaller struct over its start fills the id, cardinality, category and name.
                // The remaining fields keep the zeros from above.
                std::memcpy(&record, &basic, sizeof(basic));
            }
            std::printf("class %d:\n", index);
            printClassFields(record);
            if (factory3)
            {
                PClassInfoW wide = {};
                const std::string call = "IPluginFactory3::getClassInfoUnicode(" + label + ")";
                if (checks.result(call, factory3->getClassInfoUnicode(index, &wide), kResultOk))
                {
                    printUnicodeFields(wide, record, checks, call);
                }
            }
            // Only these two categories are instantiated. A class of another category is listed by
            // its fields alone.
            if (fixedText(record.category) == "Audio Module Class")
            {
                // From here on messages name the class by its id in hex instead of its index.
                printComponent(*factory, record, uidHex(record.cid), checks);
            }
            else if (fixedText(record.category) == "Component Controller Class")
            {
                printController(*factory, record, checks);
            }
        }
    }
    // Everything from the module is released here, before the module is unloaded.
    return checks.finish();
}

} // namespace cli
} // namespace vst3host
