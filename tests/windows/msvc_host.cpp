// A host built for the MSVC ABI (clang, lld-link, no C or C++ runtime), as Windows hosts are.
// The module is built by GCC, which shares its own vtable layout with a GCC-built loader; only a
// host of the other ABI sees an interface that MSVC lays out differently (a virtual destructor,
// an overloaded virtual method). It includes the real interface headers, which must therefore
// need nothing beyond <stdint.h> and <stddef.h>.
//
//   msvc_host.exe factory|processor|state MODULE
// Exit code 0: all checks passed; 1: a check failed; 77: the group's feature is not there yet.
#include "vst/ipluginbase.h"
#include "vst/ivstaudioprocessor.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// These declarations stand in for the platform header. C linkage keeps the names unmangled so that
// they match the import library. Paths and the command line are char16_t, which has the 16-bit
// width of a Windows wide character.
extern "C"
{
    __declspec(dllimport) void* __stdcall LoadLibraryW(const char16_t* path);
    __declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);
    __declspec(dllimport) const char16_t* __stdcall GetCommandLineW();
    __declspec(dllimport) void* __stdcall GetStdHandle(uint32_t which);
    __declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, uint32_t size,
                                                  uint32_t* written, void* overlapped);
    __declspec(dllimport) uint32_t __stdcall GetLastError();
    // The noreturn mark lets finish be noreturn too, and lets _purecall end without a return
    // statement.
    __declspec(dllimport) __declspec(noreturn) void __stdcall ExitProcess(uint32_t code);

    // What the compiler may call on its own without a runtime.
    int _fltused = 0;
    // Writing through a volatile pointer keeps the compiler from recognising the loop as a memset
    // and replacing it with a call to this very function, which would recurse without end.
    void* memset(void* to, int value, size_t size)
    {
        auto* p = static_cast<volatile unsigned char*>(to);
        while (size--)
        {
            *p++ = static_cast<unsigned char>(value);
        }
        return to;
    }
    // The volatile target serves the same purpose as in memset. Bytes are copied from the front,
    // so the two ranges must not overlap.
    void* memcpy(void* to, const void* from, size_t size)
    {
        auto* p = static_cast<volatile unsigned char*>(to);
        const auto* q = static_cast<const unsigned char*>(from);
        while (size--)
        {
            *p++ = *q++;
        }
        return to;
    }
    // Reached when a pure virtual method is called. Code 3 is used nowhere else in this host, so
    // such an end can be told from a failed check (1) and a usage error (2).
    int _purecall()
    {
        ExitProcess(3);
    }
}

// Only an interface with a virtual destructor would need these; the checks then fail instead of
// the link.
void operator delete(void*) noexcept {}
void operator delete(void*, size_t) noexcept {}

namespace
{

// The raw numeric values are compared with what the module returns. The literals with the top bit
// set are unsigned, hence the casts to the signed tresult.
constexpr tresult resultOk = 0;
constexpr tresult resultFalse = 1;
constexpr tresult noInterface = static_cast<tresult>(0x80004002u);
constexpr tresult invalidArgument = static_cast<tresult>(0x80070057u);
constexpr tresult notImplemented = static_cast<tresult>(0x80004001u);

// Class ids as they lie in memory. They are compared byte for byte and handed to createInstance
// unchanged, so the order of the bytes matters.
constexpr unsigned char processorCid[16] = {0xF0, 0x52, 0x4D, 0xC7, 0x13, 0xF2, 0x6F, 0x48,
                                            0xBB, 0x48, 0x4B, 0x6F, 0x8D, 0xDD, 0x7B, 0x10};
constexpr unsigned char controllerCid[16] = {0x64, 0xAF, 0x4F, 0xD5, 0x9A, 0xEF, 0x5F, 0x41,
                                             0xA5, 0xEF, 0x96, 0x32, 0x47, 0x74, 0xC1, 0xC9};

// The length is counted by hand because there is no runtime to supply strlen.
void print(const char* text)
{
    uint32_t length = 0;
    while (text[length])
    {
        ++length;
    }
    uint32_t written = 0;
    // WriteFile needs the written pointer here, since no overlapped structure is passed.
    WriteFile(GetStdHandle(static_cast<uint32_t>(-11)), text, length, &written, nullptr);
}

// Fills the buffer from its end: 120 puts '0', '2' and '1' at indexes 10, 9 and 8, then prints
// from index 8. Twelve characters are enough for the ten digits of 4294967295 and the closing
// zero. The do loop runs at least once, so 0 prints as "0".
void printNumber(uint32_t value)
{
    char digits[12];
    int i = 11;
    digits[i] = 0;
    do
    {
        digits[--i] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    print(digits + i);
}

// Both counters are raised by check and read by finish, which derives the exit code from them.
int passed = 0;
int failed = 0;

// Counts a failure and carries on. A caller that needs the checked pointer afterwards must test it
// itself and call finish, as loadFactory and createProcessor do.
void check(bool ok, const char* what)
{
    if (ok)
    {
        ++passed;
        return;
    }
    ++failed;
    print("FAILED: ");
    print(what);
    print("\n");
}

// Prints the totals and ends the process. A failed check takes precedence over the code passed in:
// with one failure, finish(77) exits with 1 and the failure is not hidden behind the "not there
// yet" code.
[[noreturn]] void finish(uint32_t code)
{
    printNumber(static_cast<uint32_t>(passed));
    print(" passed, ");
    printNumber(static_cast<uint32_t>(failed));
    print(" failed\n");
    ExitProcess(failed ? 1 : code);
}

// Compares bit patterns, not values. For samples this means that 0.0 and -0.0 count as different.
bool sameBytes(const void* a, const void* b, size_t size)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i)
    {
        if (x[i] != y[i])
        {
            return false;
        }
    }
    return true;
}

// Works for char and char16_t fields alike. The zero must follow the text directly, so a field
// holding "VORNController" does not match "VORN". A field shorter than the text stops the loop at
// its own zero, so nothing behind the terminator is read.
template <typename Char> bool sameText(const Char* field, const char* text)
{
    size_t i = 0;
    for (; text[i]; ++i)
    {
        if (field[i] != static_cast<Char>(text[i]))
        {
            return false;
        }
    }
    return field[i] == 0;
}

// Arguments: the command line's words after the program, quotes honoured. Static: a frame
// above 4 KiB would need the runtime's stack probe.
struct Arguments
{
    // Holds 15 characters and a closing zero.
    char group[16];
    char16_t module[1024];
};
// Static storage starts as zeros, and parseCommandLine relies on that: it never writes a
// terminator itself.
Arguments args;

// Counts words as it goes: word 0 is the program and is skipped, word 1 goes to group, word 2 to
// module, and later words are read but dropped. For `"C:\my tools\host.exe" state m.vst3` the
// group is "state" and the module "m.vst3".
void parseCommandLine()
{
    const char16_t* p = GetCommandLineW();
    int word = 0;
    while (*p)
    {
        while (*p == u' ' || *p == u'\t')
        {
            ++p;
        }
        if (!*p)
        {
            break;
        }
        bool quoted = false;
        size_t length = 0;
        for (; *p && (quoted || (*p != u' ' && *p != u'\t')); ++p)
        {
            // A quote switches the mode and is not copied. Blanks between quotes stay part of the
            // word, so a module path with spaces arrives whole.
            if (*p == u'"')
            {
                quoted = !quoted;
                continue;
            }
            // Testing length + 1 keeps the last element free for the zero. Characters beyond that
            // are dropped.
            if (word == 1 && length + 1 < sizeof(args.group))
            {
                args.group[length++] = static_cast<char>(*p);
            }
            else if (word == 2 && length + 1 < sizeof(args.module) / sizeof(char16_t))
            {
                args.module[length++] = *p;
            }
        }
        ++word;
    }
}

// A host object, laid out by this compiler: the module calls back through it.
class HostContext : public FUnknown
{
public:
    // Knows only FUnknown. Any other interface is refused with a null pointer, so the module has
    // to manage with a host that offers nothing more. A successful answer carries a reference that
    // the caller must release.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (iidEqual(iid, FUnknown::iid))
        {
            addRef();
            *obj = this;
            return resultOk;
        }
        *obj = nullptr;
        return noInterface;
    }
    // The count is only observed: reaching 0 deletes nothing, because the object lives on the
    // stack of processorChecks.
    uint32 PLUGIN_API addRef() override { return ++count; }
    uint32 PLUGIN_API release() override { return --count; }

    // Starts with the host's own reference, so 2 means that the module holds one and 1 that it has
    // given it back.
    uint32 count = 1;
};

// A memory stream over a fixed buffer, through which the module saves and loads its state. The
// state checks also fill and read data, size and position directly. Both size and position stay
// within 0 and the buffer's 256 bytes.
class Stream : public IBStream
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (iidEqual(iid, FUnknown::iid) || iidEqual(iid, IBStream::iid))
        {
            *obj = this;
            return resultOk;
        }
        *obj = nullptr;
        return noInterface;
    }
    // The stream lives on the stack of the check that uses it, so references are not counted and
    // the answer is constant.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    // Copies until the request is met or the written part ends, and answers resultOk even for a
    // short read. With size 96 and position 90, a request for 10 bytes delivers 6, and only
    // numBytesRead tells the module so.
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        int32 count = 0;
        for (; count < numBytes && position < size; ++count)
        {
            static_cast<unsigned char*>(buffer)[count] = data[position++];
        }
        if (numBytesRead)
        {
            *numBytesRead = count;
        }
        return resultOk;
    }
    // Stops at the end of the buffer and reports the shorter count, again with resultOk.
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        int32 count = 0;
        for (; count < numBytes && position < static_cast<int32>(sizeof(data)); ++count)
        {
            data[position++] = static_cast<const unsigned char*>(buffer)[count];
        }
        // The size grows only when the write ends beyond it; overwriting bytes in the middle
        // leaves it alone.
        size = position > size ? position : size;
        if (numBytesWritten)
        {
            *numBytesWritten = count;
        }
        return resultOk;
    }
    // A mode other than set or current counts from the end: with size 96, an offset of -8 leads to
    // 88. The limit is the buffer and not the size, so the position may lie beyond the written
    // bytes, where read delivers nothing. A refused seek leaves the position as it was.
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override
    {
        const int64 target = (mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : size) + pos;
        if (target < 0 || target > static_cast<int64>(sizeof(data)))
        {
            return invalidArgument;
        }
        position = static_cast<int32>(target);
        if (result)
        {
            *result = position;
        }
        return resultOk;
    }
    tresult PLUGIN_API tell(int64* pos) override
    {
        *pos = position;
        return resultOk;
    }

    unsigned char data[256] = {};
    int32 size = 0;
    int32 position = 0;
};

// Returns a factory that is never null, or does not return. A module that cannot be loaded ends
// the process at once with code 1, while a missing export or a null factory is counted as a failed
// check. The library is not freed, so its code stays mapped until the process exits.
IPluginFactory* loadFactory(const char16_t* path)
{
    void* module = LoadLibraryW(path);
    if (!module)
    {
        print("LoadLibraryW failed, error ");
        printNumber(GetLastError());
        print("\n");
        ExitProcess(1);
    }
    auto getFactory = reinterpret_cast<GetFactoryProc>(GetProcAddress(module, "GetPluginFactory"));
    check(getFactory != nullptr, "GetPluginFactory exported");
    IPluginFactory* factory = getFactory ? getFactory() : nullptr;
    check(factory != nullptr, "GetPluginFactory answers a factory");
    if (!factory)
    {
        finish(1);
    }
    return factory;
}

// Expects a factory with exactly one reference and leaves it with one. The slot numbers in the
// messages count from 0 and include the three FUnknown methods, which makes countClasses slot 4.
// If a vtable were laid out differently, the call would land in another method.
void factoryChecks(IPluginFactory* factory)
{
    check(factory->addRef() == 2, "addRef answers the new count");
    check(factory->release() == 1, "release answers the new count");

    IPluginFactory3* factory3 = nullptr;
    check(factory->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)) ==
                  resultOk &&
              factory3 == factory,
          "the factory answers IPluginFactory3 with itself");
    if (!factory3)
    {
        finish(1);
    }
    // The query raised the count to 2 and this release takes it back to 1. factory3 remains usable
    // below because it is the same object, kept alive by the caller's reference.
    check(factory3->release() == 1, "queryInterface added one reference");

    PFactoryInfo vendor;
    check(factory3->getFactoryInfo(&vendor) == resultOk, "getFactoryInfo");
    check(sameText(vendor.vendor, "Dorvane Post") && vendor.flags == 16, "vendor record");
    check(factory3->countClasses() == 2, "countClasses (slot 4)");

    PClassInfo2 info;
    check(factory3->getClassInfo2(0, &info) == resultOk, "getClassInfo2 (slot 7)");
    check(sameBytes(info.cid, processorCid, 16), "processor cid in COM order");
    check(sameText(info.name, "VORN") && sameText(info.subCategories, "Fx|Spatial"),
          "processor record texts");
    check(factory3->getClassInfo2(1, &info) == resultOk && sameBytes(info.cid, controllerCid, 16) &&
              sameText(info.category, "Component Controller Class"),
          "controller record");
    // With two classes the valid indexes are 0 and 1, so 2 is the first one outside.
    check(factory3->getClassInfo2(2, &info) == invalidArgument, "index 2 is kInvalidArgument");

    PClassInfoW wide;
    check(factory3->getClassInfoUnicode(1, &wide) == resultOk, "getClassInfoUnicode (slot 8)");
    check(sameText(wide.name, "VORNController") && sameText(wide.version, "2.1.4.121"),
          "UTF-16 record texts");
    check(factory3->setHostContext(nullptr) == notImplemented, "setHostContext (slot 9)");

    // Starts as a non-null pointer, so the check below proves that a failed createInstance clears
    // it.
    void* object = &vendor;
    unsigned char unknown[16];
    memcpy(unknown, processorCid, 16);
    // Flipping one bit gives an id that differs from the processor's in its first byte only.
    unknown[0] ^= 1;
    check(factory3->createInstance(reinterpret_cast<const char*>(unknown), IComponent::iid,
                                   &object) == noInterface &&
              object == nullptr,
          "createInstance of an unknown class (slot 6)");
}

struct Processor
{
    // Both pointers lead to the same processor and each owns one reference. releaseProcessor gives
    // both back.
    IComponent* component = nullptr;
    IAudioProcessor* audio = nullptr;
};

// createInstance hands over the first reference and queryInterface adds the second. If either
// pointer is missing the run ends here, so callers may use both without a test.
Processor createProcessor(IPluginFactory* factory)
{
    Processor p;
    check(factory->createInstance(reinterpret_cast<const char*>(processorCid), IComponent::iid,
                                  reinterpret_cast<void**>(&p.component)) == resultOk &&
              p.component,
          "createInstance of the processor");
    if (!p.component)
    {
        finish(1);
    }
    check(p.component->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&p.audio)) ==
                  resultOk &&
              p.audio,
          "the processor answers IAudioProcessor");
    if (!p.audio)
    {
        finish(1);
    }
    return p;
}

// The audio reference goes first, so the component's is the last one. An answer other than 0 means
// that a reference was left behind somewhere.
void releaseProcessor(Processor& p)
{
    p.audio->release();
    check(p.component->release() == 0, "the last release of the processor answers 0");
}

// Default parameters, Inline: the output equals the input in both sample sizes.
template <typename Sample> tresult processBlock(IAudioProcessor* audio, int32 sampleSize)
{
    constexpr int32 count = 5;
    // These values are exact in both float and double, so the output can be compared bit for bit.
    // The outputs start as zeros, so a process call that writes nothing fails the comparison.
    Sample left[count] = {0.5, -0.25, 1.0, 0.125, -1.0};
    Sample right[count] = {0.25, 0.75, -0.5, 0.0, 0.5};
    Sample outLeft[count] = {};
    Sample outRight[count] = {};
    Sample* inputs[2] = {left, right};
    Sample* outputs[2] = {outLeft, outRight};
    // The empty braces zero the fields that are not set below, both here and in ProcessData, so
    // pointers left out are null.
    AudioBusBuffers in = {};
    AudioBusBuffers out = {};
    in.numChannels = out.numChannels = 2;
    // The two buffer fields have different pointer types. Only the branch that fits Sample is
    // compiled; the other would not convert.
    if constexpr (sizeof(Sample) == 4)
    {
        in.channelBuffers32 = inputs;
        out.channelBuffers32 = outputs;
    }
    else
    {
        in.channelBuffers64 = inputs;
        out.channelBuffers64 = outputs;
    }
    ProcessData data = {};
    data.symbolicSampleSize = sampleSize;
    data.numSamples = count;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    const tresult result = audio->process(data);
    // The output is judged only after success. Any other result goes back to the caller, which
    // tells "not implemented" from a failure.
    if (result == resultOk)
    {
        check(sameBytes(left, outLeft, sizeof(left)) && sameBytes(right, outRight, sizeof(right)),
              sizeof(Sample) == 4 ? "32-bit block passes unchanged in Inline"
                                  : "64-bit block passes unchanged in Inline");
    }
    return result;
}

// Takes one processor through its life in the order a host must keep: initialize, bus arrangement,
// setup, activation, processing, deactivation, terminate, release. If process is not implemented,
// the rest of the sequence still runs and is checked before 77 is returned.
uint32_t processorChecks(IPluginFactory* factory)
{
    Processor p = createProcessor(factory);
    // Non-null at first, so the check shows that a refused query writes null.
    void* object = &p;
    check(p.component->queryInterface(IEditController::iid, &object) == noInterface &&
              object == nullptr,
          "the processor refuses IEditController");
    TUID controller;
    check(p.component->getControllerClassId(controller) == resultOk &&
              sameBytes(controller, controllerCid, 16),
          "getControllerClassId (slot 5)");

    // Must outlive the module's use of it; terminate below drops the module's reference before
    // this function returns.
    HostContext context;
    check(p.component->initialize(&context) == resultOk, "initialize (slot 3)");
    check(context.count == 2, "the processor keeps a reference on the host context");
    check(p.component->getBusCount(kAudio, kInput) == 1 &&
              p.component->getBusCount(kAudio, kOutput) == 1,
          "getBusCount (slot 7)");
    BusInfo bus;
    check(p.component->getBusInfo(kAudio, kOutput, 0, bus) == resultOk && bus.channelCount == 2 &&
              sameText(bus.name, "Audio Output") && bus.flags == 1,
          "getBusInfo (slot 8)");
    // The value 2 names neither of the two sample sizes, and the expected answer is a plain "no"
    // and not an error code.
    check(p.audio->canProcessSampleSize(kSample64) == resultOk &&
              p.audio->canProcessSampleSize(2) == resultFalse,
          "canProcessSampleSize (slot 5)");
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    check(p.audio->setBusArrangements(&stereo, 1, &stereo, 1) == resultOk,
          "setBusArrangements (slot 3)");
    check(p.audio->getLatencySamples() == 0 && p.audio->getTailSamples() == 0,
          "latency and tail (slots 6, 10)");

    bool processed = true;
    const int32 sizes[] = {kSample32, kSample64};
    // Setup may change only while the processor is inactive, so each pass switches it off before
    // the next one calls setupProcessing.
    for (int32 size : sizes)
    {
        // Announces blocks of at most 64 samples; processBlock sends 5.
        ProcessSetup setup = {kRealtime, size, 64, 44100.0};
        check(p.audio->setupProcessing(setup) == resultOk, "setupProcessing (slot 7)");
        check(p.component->setActive(1) == resultOk, "setActive (slot 11)");
        const tresult result = size == kSample32 ? processBlock<float>(p.audio, size)
                                                 : processBlock<double>(p.audio, size);
        // Only noted here, so that the processor is still deactivated, terminated and released in
        // order.
        if (result == notImplemented)
        {
            processed = false;
        }
        else
        {
            check(result == resultOk, "process (slot 9)");
        }
        check(p.component->setActive(0) == resultOk, "setActive off");
    }
    // Has to come before releaseProcessor, which gives up the last references to the object.
    check(p.component->terminate() == resultOk && context.count == 1,
          "terminate releases the host context");
    releaseProcessor(p);
    if (!processed)
    {
        print("process is not implemented yet\n");
        return 77;
    }
    return 0;
}

// Saves and loads on a processor that was created but never initialized or activated, so the state
// methods must work at that stage. It checks the default state first, then loads an altered one
// and saves it again.
uint32_t stateChecks(IPluginFactory* factory)
{
    Processor p = createProcessor(factory);
    Stream saved;
    const tresult result = p.component->getState(&saved);
    if (result == notImplemented)
    {
        releaseProcessor(p);
        print("getState is not implemented yet\n");
        return 77;
    }
    check(result == resultOk && saved.size == 96, "getState (slot 13) writes 96 bytes");
    bool defaults = true;
    for (int32 i = 0; i < saved.size; ++i)
    {
        // Byte 4 must be 2 and the others 0. Since bytes are compared, the right value at another
        // offset fails as well.
        defaults = defaults && saved.data[i] == (i == 4 ? 2 : 0);
    }
    check(defaults, "a new processor saves mode 2 and zeros");

    // Decoder, Out right at -3 dB, Conv swapped.
    Stream restored;
    // The stream is filled by hand and not through write, so the size must be set here. The
    // position stays 0, and setState reads from the start.
    restored.size = 96;
    restored.data[4] = 1;
    // The float -3.0 has the bits 0xC0400000, stored here with the lowest byte first.
    const unsigned char minus3dB[4] = {0x00, 0x00, 0x40, 0xC0};
    memcpy(&restored.data[20], minus3dB, 4);
    restored.data[88] = 1;
    // A position of 96 shows that the module read the whole state and not just the parts it
    // needed.
    check(p.component->setState(&restored) == resultOk && restored.position == 96,
          "setState (slot 12) reads 96 bytes");
    // A fresh stream, so the bytes compared below can only come from this getState.
    Stream again;
    check(p.component->getState(&again) == resultOk && again.size == 96 &&
              sameBytes(again.data, restored.data, 96),
          "the restored state is saved unchanged");
    releaseProcessor(p);
    return 0;
}

} // namespace

// The entry point, called by the system with no runtime startup before it. It has no caller to
// return to, so each path ends in ExitProcess. The module is loaded before the group word is
// looked at, so a bad module path exits with 1 even if the group is wrong too; an unknown group
// exits with 2.
extern "C" void start()
{
    parseCommandLine();
    IPluginFactory* factory = loadFactory(args.module);
    uint32_t code = 1;
    if (sameText(args.group, "factory"))
    {
        factoryChecks(factory);
        code = 0;
    }
    else if (sameText(args.group, "processor"))
    {
        code = processorChecks(factory);
    }
    else if (sameText(args.group, "state"))
    {
        code = stateChecks(factory);
    }
    else
    {
        print("usage: msvc_host factory|processor|state MODULE\n");
        ExitProcess(2);
    }
    // Each group must have returned its own references by now. An answer other than 0 points to a
    // leaked factory reference.
    check(factory->release() == 0, "the host's last release ends the factory");
    finish(code);
}
