// process() takes nothing from the heap on any of its paths. Every global allocation function is
// replaced, and malloc and its relatives are wrapped at link time; both count while a process
// call runs, whoever asks: the processor or the host objects it calls.
#include "host/audiobus.h"
#include "host/parameterchanges.h"
#include "vornids.h"
#include "vornprocessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// These names belong to the linker's --wrap option: references to malloc resolve to __wrap_malloc,
// while __real_malloc reaches the original. Each wrapped function has to be named in the link
// command, and C linkage keeps the symbols unmangled so the linker can match them.
extern "C"
{
    void* __real_malloc(std::size_t size);
    void* __real_calloc(std::size_t count, std::size_t size);
    void* __real_realloc(void* p, std::size_t size);
    void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
    int __real_posix_memalign(void** p, std::size_t alignment, std::size_t size);
}

namespace
{

// Both are constant-initialised, so an allocation made during static initialisation already finds
// valid values. The flag is process-wide, not per thread: while it is set, allocations on other
// threads count too.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

// Runs inside every replaced allocation function, so it must not allocate itself, or it would
// re-enter them. Relaxed order is enough because the number is a plain tally and publishes no
// other data.
void note()
{
    if (counting.load(std::memory_order_relaxed))
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
}

// Goes to __real_malloc, not malloc: passing through the wrapper as well would count a single new
// twice, and the counter test expects exactly 1.
void* allocate(std::size_t size)
{
    note();
    // operator new must return a non-null pointer even for size 0, but malloc(0) may return null,
    // which would be taken here for failure. Hence at least one byte is requested.
    if (void* p = __real_malloc(size ? size : 1))
    {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    note();
    void* p = nullptr;
    // posix_memalign accepts only powers of two that are multiples of sizeof(void*). With 8-byte
    // pointers, an alignment of 4 is raised to 8 and one of 64 stays 64.
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    // Failure is reported through the return code, not through a null pointer.
    if (__real_posix_memalign(&p, align, size ? size : 1) != 0)
    {
        throw std::bad_alloc();
    }
    return p;
}

} // namespace

extern "C"
{
    void* __wrap_malloc(std::size_t size)
    {
        note();
        return __real_malloc(size);
    }
    void* __wrap_calloc(std::size_t count, std::size_t size)
    {
        note();
        return __real_calloc(count, size);
    }
    // Counts the request itself, so a realloc that shrinks or stays in place is tallied like one
    // that moves the block.
    void* __wrap_realloc(void* p, std::size_t size)
    {
        note();
        return __real_realloc(p, size);
    }
    void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size)
    {
        note();
        return __real_aligned_alloc(alignment, size);
    }
    int __wrap_posix_memalign(void** p, std::size_t alignment, std::size_t size)
    {
        note();
        return __real_posix_memalign(p, alignment, size);
    }
}

// The operators below replace the global ones for the whole program. They draw on malloc or
// posix_memalign, and memory from either may be released with free, which is why the plain, sized
// and aligned deletes can all share that call.
void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
// allocate reports failure by throwing, and an exception leaving a noexcept function would end the
// program, so it is turned into the null result that nothrow callers check for.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::ParameterChanges;

// The allocations `call` makes.
int allocationsDuring(const std::function<void()>& call)
{
    // Reset before counting starts. The std::function was built by the caller before this point,
    // so any storage it needed for its captures is not part of the result.
    allocations = 0;
    counting = true;
    call();
    counting = false;
    return allocations.load();
}

// A block of one sample type on buses of any width, and the lists a host hands over.
template <typename Sample> struct Block
{
    // In place, the output pointers alias the input buffers and the output vectors stay unused.
    // Input holds 0.25 and output 0, so the blocks start with signal rather than silence.
    Block(int32 numChannels, int32 numSamples, bool inPlace)
    {
        for (int32 c = 0; c < numChannels; ++c)
        {
            input.emplace_back(static_cast<size_t>(numSamples), Sample(0.25));
            output.emplace_back(static_cast<size_t>(numSamples), Sample(0));
        }
        for (int32 c = 0; c < numChannels; ++c)
        {
            inPointers.push_back(input[size_t(c)].data());
            outPointers.push_back(inPlace ? input[size_t(c)].data() : output[size_t(c)].data());
        }
        vst3host::setChannels(inBus, inPointers.data(), numChannels);
        vst3host::setChannels(outBus, outPointers.data(), numChannels);
        vst3host::setMainBuses<Sample>(data, inBus, outBus, numSamples);
    }

    std::vector<std::vector<Sample>> input, output;
    std::vector<Sample*> inPointers, outPointers;
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    ProcessData data{};
};

// Changes for every parameter the processor reads, mode and swaps included, so the intake and
// four indicator pushes run; a queue for an indicator id and a queue without points besides.
std::vector<ParameterChanges::Change> everyParameter(ParamValue mode)
{
    std::vector<ParameterChanges::Change> changes;
    // Relies on the ids from kBypassId to kBankId being contiguous.
    for (ParamID id = kBypassId; id <= kBankId; ++id)
    {
        // Bypass stays at 0 so that this list does not switch it on. The remaining parameters get
        // distinct values: an id of 5, for instance, would give 0.35.
        const ParamValue value = id == kModeId ? mode : id == kBypassId ? 0.0 : 0.3 + 0.01 * id;
        changes.push_back({id, {{0, 0.5}, {7, value}}});
    }
    changes.push_back({cModeOut2, {{0, 1.0}}});
    changes.push_back({kSwapOutId, {}});
    return changes;
}

// One kind of process call. prepare edits a copy of the block's ProcessData just before the call,
// and indicators says whether output changes are expected afterwards.
struct Path
{
    std::string label;
    std::function<void(ProcessData&)> prepare; // outside the counted call
    bool indicators;                           // whether the call sends some
};

// One processor serves all 6 blocks and 7 paths, 42 counted calls, and keeps its state between
// them. The order of the paths therefore matters: "bypass" switches bypass on and the entry after
// it switches it off again.
template <typename Sample> void checkEveryPath(ParamValue mode)
{
    auto processor = IPtr<VornProcessor>::adopt(new VornProcessor);
    ASSERT_EQ(kResultOk, processor->initialize(nullptr));
    // The change lists are built once, ahead of the calls, so their own allocations stay out of
    // the count.
    auto changes = ParameterChanges::make(everyParameter(mode));
    auto bypassOn = ParameterChanges::make(
        std::vector<ParameterChanges::Change>{{kBypassId, {{0, 1.0}}}, {kModeId, {{0, mode}}}});
    auto bypassOff = ParameterChanges::make(
        std::vector<ParameterChanges::Change>{{kBypassId, {{0, 0.0}}}, {kIn1Id, {{0, 0.9}}}});
    auto out = ParameterChanges::make();

    Block<Sample> stereo(2, 512, false);
    Block<Sample> shared(2, 33, true);
    Block<Sample> mono(1, 64, false);
    Block<Sample> surround(6, 64, false);
    // silenceFlags has 64 bits, so the 65th channel has no bit of its own.
    Block<Sample> wide(65, 16, false);
    Block<Sample> missingChannel(2, 16, false);
    missingChannel.inPointers[1] = nullptr;

    const std::vector<std::pair<std::string, Block<Sample>*>> blocks = {
        {"stereo", &stereo}, {"stereo in place", &shared}, {"mono", &mono},
        {"5.1", &surround},  {"65 channels", &wide},       {"a null channel", &missingChannel}};
    for (const auto& [name, block] : blocks)
    {
        // Silence sets all flag bits; partial silence sets only bit 0, the first channel, which on
        // the mono block is the whole bus.
        const std::vector<Path> paths = {
            {"intake and indicators",
             [&](ProcessData& d) { d.inputParameterChanges = changes.get(); }, true},
            {"matrix", [](ProcessData&) {}, false},
            {"silence", [](ProcessData& d) { d.inputs[0].silenceFlags = ~uint64(0); }, false},
            {"partial silence", [](ProcessData& d) { d.inputs[0].silenceFlags = 1; }, false},
            {"bypass", [&](ProcessData& d) { d.inputParameterChanges = bypassOn.get(); }, true},
            {"bypass off, new gain",
             [&](ProcessData& d) { d.inputParameterChanges = bypassOff.get(); }, false},
            {"flush without buses",
             [&](ProcessData& d)
             {
                 // A host may call process with no audio just to deliver parameters. The changes
                 // must still be taken in and indicators sent.
                 d.inputParameterChanges = changes.get();
                 d.numInputs = d.numOutputs = 0;
                 d.inputs = d.outputs = nullptr;
             },
             true},
        };
        for (const Path& path : paths)
        {
            SCOPED_TRACE(name + ", " + path.label);
            // A shallow copy: changed counts, pointers and parameter lists are dropped after each
            // path, but the bus structures behind the pointers are still the block's own.
            ProcessData data = block->data;
            data.outputParameterChanges = out.get();
            path.prepare(data);
            // Empties what the previous call sent, so the indicator check below sees this call
            // alone.
            out->clear();
            tresult result = kResultFalse;
            // The lambda only stores the result. Checking it inside would let the test framework's
            // own allocations into the count.
            EXPECT_EQ(0, allocationsDuring([&] { result = processor->process(data); }));
            EXPECT_EQ(kResultOk, result);
            EXPECT_EQ(path.indicators, !out->records().empty());
            // The silence paths wrote their flags through the copied pointer into this bus, so
            // they are cleared before the next path.
            block->inBus.silenceFlags = 0;
        }
    }
    processor->terminate();
}

} // namespace

// The volatile pointer keeps the compiler from eliding an allocation it can see is unused.
static void* volatile escaped = nullptr;

// Guards the other test: a count of zero proves nothing unless the replacements and wrappers are
// really linked in. Each route must count exactly once.
TEST(RealTime, TheCounterSeesEveryKindOfAllocation)
{
    EXPECT_EQ(1, allocationsDuring([] { escaped = new int(1); }));
    delete static_cast<int*>(escaped);
    EXPECT_EQ(1, allocationsDuring([] { escaped = new (std::nothrow) char[10]; }));
    delete[] static_cast<char*>(escaped);
    EXPECT_EQ(1, allocationsDuring([] { escaped = std::malloc(16); }));
    std::free(escaped);
    EXPECT_EQ(1, allocationsDuring([] { escaped = std::calloc(4, 4); }));
    std::free(escaped);
    std::vector<int> grown;
    EXPECT_EQ(1, allocationsDuring(
                     [&]
                     {
                         grown.resize(100);
                         escaped = grown.data();
                     }));
}

TEST(RealTime, ProcessAllocatesNothing)
{
    struct Mode
    {
        const char* name;
        ParamValue value;
    };
    // Normalised values of the three modes. Each mode runs with both sample types, each time on a
    // fresh processor.
    for (const Mode& mode : {Mode{"Encoder", 0.0}, Mode{"Decoder", 0.5}, Mode{"Inline", 1.0}})
    {
        SCOPED_TRACE(mode.name);
        checkEveryPath<float>(mode.value);
        checkEveryPath<double>(mode.value);
    }
}
