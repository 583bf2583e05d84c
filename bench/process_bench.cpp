// process() in each mode and sample size at three block sizes, next to the floor: copying the
// same input buffers to the same output buffers. After the run a table gives each time as a
// multiple of its floor.
#include "host/audiobus.h"
#include "host/parameterchanges.h"
#include "vornids.h"
#include "vornprocessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// These sizes are part of each benchmark's name, and printSummary walks the same list to look
// results up again, so a size added here appears in both the runs and the table.
constexpr int32 kBlockSizes[] = {32, 512, 4096};

struct ModeCase
{
    const char* name;
    ParamValue value; // of kModeId
};
// The name becomes part of the benchmark name and fills the mode column of the table. The value is
// sent to the processor as a change of kModeId before timing starts.
constexpr ModeCase kModes[] = {{"Encoder", 0.0}, {"Decoder", 0.5}, {"Inline", 1.0}};

// A stereo block with separate input and output buffers of one sample type.
template <typename Sample> struct Block
{
    // Fills both input channels with noise between -1 and 1, then ties vectors, channel pointers,
    // buses and process data together. The pointers are taken after the resize, because a later
    // resize could move the storage and leave them dangling.
    explicit Block(int32 numSamples) : samples(numSamples)
    {
        // The fixed seed gives each Block of the same type and size identical input, so runs can
        // be compared.
        std::mt19937 random(1234);
        std::uniform_real_distribution<double> level(-1.0, 1.0);
        for (int32 c = 0; c < 2; ++c)
        {
            input[c].resize(static_cast<size_t>(numSamples));
            output[c].resize(static_cast<size_t>(numSamples));
            for (auto& x : input[c])
            {
                x = static_cast<Sample>(level(random));
            }
            inPointers[c] = input[c].data();
            outPointers[c] = output[c].data();
        }
        vst3host::setChannels(inBus, inPointers, 2);
        vst3host::setChannels(outBus, outPointers, 2);
        vst3host::setMainBuses<Sample>(data, inBus, outBus, numSamples);
    }

    int32 samples;
    std::vector<Sample> input[2];
    std::vector<Sample> output[2];
    // These point into this object's own vectors. A copied Block would still refer to the
    // original's buffers, which is why blocks are passed by reference.
    Sample* inPointers[2];
    Sample* outPointers[2];
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    ProcessData data{};
};

template <typename Sample> void copyBlock(Block<Sample>& block)
{
    const size_t bytes = sizeof(Sample) * static_cast<size_t>(block.samples);
    for (int32 c = 0; c < 2; ++c)
    {
        std::memcpy(block.outPointers[c], block.inPointers[c], bytes);
    }
    // Tells the compiler that memory may have been read, so it cannot drop copies whose result
    // nobody uses.
    benchmark::ClobberMemory();
}

template <typename Sample> void copyFloor(benchmark::State& state, int32 numSamples)
{
    // Built outside the timed loop, so allocation and noise generation do not count towards the
    // floor.
    Block<Sample> block(numSamples);
    for (auto _ : state)
    {
        copyBlock(block);
    }
}

// Nanoseconds per call of the fastest of many short batches.
template <typename Call> double fastestBatch(Call call, int32 numSamples, int32 batches)
{
    // Scales the number of calls so that a batch covers a similar number of samples at each size:
    // 1025 calls for 32 samples, 65 for 512 and 9 for 4096. The added 1 keeps at least one call
    // for blocks above 32768 samples.
    const int32 calls = 1 + 32768 / numSamples;
    double fastest = std::numeric_limits<double>::infinity();
    for (int32 batch = 0; batch < batches; ++batch)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int32 i = 0; i < calls; ++i)
        {
            call();
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        // Interruptions only make a batch slower, so the minimum comes closest to the undisturbed
        // cost. With no batches at all the result would stay infinite.
        fastest = std::min(fastest, took.count() / calls);
    }
    return fastest;
}

// Runs in three stages: one untimed block that delivers the settings, the loop timed by the
// library, and a separate measurement with fastestBatch that yields the floor_ratio counter. The
// same processor and buffers serve all three, and terminate() comes after the last process() call.
template <typename Sample>
void processBlock(benchmark::State& state, ParamValue modeValue, int32 numSamples)
{
    Block<Sample> block(numSamples);
    auto processor = IPtr<VornProcessor>::adopt(new VornProcessor);
    processor->initialize(nullptr);

    // Settings away from unity, delivered the way a host does, in a first block.
    auto changes = vst3host::ParameterChanges::make(std::vector<vst3host::ParameterChanges::Change>{
        {kModeId, {{0, modeValue}}},
        {kIn1Id, {{0, 0.6}}},
        {kOut2Id, {{0, 0.7}}},
        {kConv1Id, {{0, 0.5}}},
        {kPhaseIn2Id, {{0, 1.0}}},
    });
    // The block holds only a raw pointer here, so changes must outlive the process() call below.
    block.data.inputParameterChanges = changes.get();
    processor->process(block.data);
    // Without this reset each timed call would receive the parameter changes again and their
    // handling would be measured too.
    block.data.inputParameterChanges = nullptr;

    for (auto _ : state)
    {
        processor->process(block.data);
        benchmark::ClobberMemory();
    }

    // The ratio to the floor from alternating batches of both on the same buffers, so that a
    // change of clock speed or load during the run touches both alike.
    auto render = [&]
    {
        processor->process(block.data);
        benchmark::ClobberMemory();
    };
    auto copy = [&] { copyBlock(block); };
    double processing = std::numeric_limits<double>::infinity();
    double copying = std::numeric_limits<double>::infinity();
    // Twenty rounds of five batches give 100 batches for each side, switching between the two
    // after every five.
    for (int32 round = 0; round < 20; ++round)
    {
        processing = std::min(processing, fastestBatch(render, numSamples, 5));
        copying = std::min(copying, fastestBatch(copy, numSamples, 5));
    }
    // ReportRuns looks this counter up by the same name. If the fastest process() call took 300 ns
    // and the fastest copy 100 ns, the ratio is 3.
    state.counters["floor_ratio"] = processing / copying;
    processor->terminate();
}

std::string sampleName(bool is64)
{
    return is64 ? "64bit" : "32bit";
}

// Used both to register a floor and to find its result, so the two cannot drift apart. For 64-bit
// samples and 512 frames it gives "copy/64bit/512".
std::string floorName(bool is64, int32 numSamples)
{
    return "copy/" + sampleName(is64) + "/" + std::to_string(numSamples);
}

// The matching key for a process() run, such as "process/Encoder/32bit/512".
std::string processName(const char* mode, bool is64, int32 numSamples)
{
    return std::string("process/") + mode + "/" + sampleName(is64) + "/" +
           std::to_string(numSamples);
}

void registerAll()
{
    for (bool is64 : {false, true})
    {
        for (int32 n : kBlockSizes)
        {
            // The lambdas capture by value because they run from RunSpecifiedBenchmarks, long
            // after these loop variables are gone.
            auto* floor = benchmark::RegisterBenchmark(
                floorName(is64, n).c_str(), [is64, n](benchmark::State& state)
                { is64 ? copyFloor<double>(state, n) : copyFloor<float>(state, n); });
            // GetAdjustedCPUTime reports in the unit set here, and the "ns" columns of the summary
            // depend on it.
            floor->Unit(benchmark::kNanosecond);
            for (const ModeCase& mode : kModes)
            {
                const ParamValue value = mode.value;
                auto* run =
                    benchmark::RegisterBenchmark(processName(mode.name, is64, n).c_str(),
                                                 [is64, n, value](benchmark::State& state) {
                                                     is64 ? processBlock<double>(state, value, n)
                                                          : processBlock<float>(state, value, n);
                                                 });
                run->Unit(benchmark::kNanosecond);
            }
        }
    }
}

// The console report as usual, keeping the fastest time of each benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // A failed run has no meaningful time, so it stays out of the summary, though the
            // console report below still shows it.
            if (run.error_occurred)
            {
                continue;
            }
            const std::string name = run.benchmark_name();
            const auto ratio = run.counters.find("floor_ratio");
            if (run.run_type == Run::RT_Aggregate)
            {
                // Over repetitions, the median ratio rather than the luckiest one.
                if (run.aggregate_name == "median" && ratio != run.counters.end())
                {
                    // An aggregate's full name carries a suffix for the statistic, so the plain
                    // function name is used as the key. That is the form printSummary searches
                    // for.
                    ratios[run.run_name.function_name] = ratio->second.value;
                }
                continue;
            }
            const double time = run.GetAdjustedCPUTime();
            // The count check comes first because operator[] would insert a zero for a new name,
            // and no time could then be smaller.
            if (!fastest.count(name) || time < fastest[name])
            {
                fastest[name] = time;
            }
            // With several repetitions the single ratios are passed over, leaving the entry to the
            // median aggregate.
            if (ratio != run.counters.end() && run.repetitions <= 1)
            {
                ratios[name] = ratio->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const
    {
        std::printf("\nprocess() against the copy floor: fastest CPU time of each benchmark, and\n"
                    "the ratio from alternating batches of process() and copy on the same "
                    "buffers\n(the median over repetitions when there are several)\n");
        std::printf("%-8s %-6s %7s %10s %10s %7s\n", "mode", "sample", "block", "ns", "floor ns",
                    "ratio");
        for (bool is64 : {false, true})
        {
            for (int32 n : kBlockSizes)
            {
                // One floor serves all the modes of the same sample type and block size.
                const auto floor = fastest.find(floorName(is64, n));
                for (const ModeCase& mode : kModes)
                {
                    const std::string name = processName(mode.name, is64, n);
                    const auto run = fastest.find(name);
                    const auto ratio = ratios.find(name);
                    // A command-line filter can leave out some benchmarks, so a row is printed
                    // only when all three of its values exist.
                    if (floor == fastest.end() || run == fastest.end() || ratio == ratios.end())
                    {
                        continue;
                    }
                    // The ratio need not equal ns divided by floor ns: those columns hold CPU
                    // times from the library's own loops, while the ratio comes from the steady
                    // clock in fastestBatch.
                    std::printf("%-8s %-6s %7d %10.1f %10.1f %7.2f\n", mode.name,
                                sampleName(is64).c_str(), n, run->second, floor->second,
                                ratio->second);
                }
            }
        }
    }

private:
    // Lowest adjusted CPU time by benchmark name, for floors and process() runs alike.
    std::map<std::string, double> fastest;
    std::map<std::string, double> ratios;
};

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    // Removes the options the library knows from argv, so whatever is left for the next check is a
    // mistake and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, since the reporter's maps are filled only while results come in.
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
