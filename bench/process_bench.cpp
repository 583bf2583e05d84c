// process() in each mode and sample size at three block sizes, next to the floor: copying the
// same input buffers to the same output buffers. After the run a table gives each time as a
// multiple of its floor.
#include "host/parameterchanges.h"
#include "vornids.h"
#include "vornprocessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr int32 kBlockSizes[] = {32, 512, 4096};

struct ModeCase
{
    const char* name;
    ParamValue value; // of kModeId
};
constexpr ModeCase kModes[] = {{"Encoder", 0.0}, {"Decoder", 0.5}, {"Inline", 1.0}};

// A stereo block with separate input and output buffers of one sample type.
template <typename Sample> struct Block
{
    explicit Block(int32 numSamples) : samples(numSamples)
    {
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
        setPointers(inBus, inPointers);
        setPointers(outBus, outPointers);
        data.symbolicSampleSize = sizeof(Sample) == 8 ? kSample64 : kSample32;
        data.numSamples = numSamples;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
    }

    static void setPointers(AudioBusBuffers& bus, Sample** pointers)
    {
        bus.numChannels = 2;
        bus.silenceFlags = 0;
        if constexpr (sizeof(Sample) == 8)
        {
            bus.channelBuffers64 = pointers;
        }
        else
        {
            bus.channelBuffers32 = pointers;
        }
    }

    int32 samples;
    std::vector<Sample> input[2];
    std::vector<Sample> output[2];
    Sample* inPointers[2];
    Sample* outPointers[2];
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    ProcessData data{};
};

template <typename Sample> void copyFloor(benchmark::State& state, int32 numSamples)
{
    Block<Sample> block(numSamples);
    const size_t bytes = sizeof(Sample) * static_cast<size_t>(numSamples);
    for (auto _ : state)
    {
        for (int32 c = 0; c < 2; ++c)
        {
            std::memcpy(block.outPointers[c], block.inPointers[c], bytes);
        }
        benchmark::ClobberMemory();
    }
}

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
    block.data.inputParameterChanges = changes.get();
    processor->process(block.data);
    block.data.inputParameterChanges = nullptr;

    for (auto _ : state)
    {
        processor->process(block.data);
        benchmark::ClobberMemory();
    }
    processor->terminate();
}

std::string sampleName(bool is64)
{
    return is64 ? "64bit" : "32bit";
}

std::string floorName(bool is64, int32 numSamples)
{
    return "copy/" + sampleName(is64) + "/" + std::to_string(numSamples);
}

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
            auto* floor = benchmark::RegisterBenchmark(
                floorName(is64, n).c_str(), [is64, n](benchmark::State& state)
                { is64 ? copyFloor<double>(state, n) : copyFloor<float>(state, n); });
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
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
            {
                continue;
            }
            const double time = run.GetAdjustedCPUTime();
            auto at = fastest.find(run.benchmark_name());
            if (at == fastest.end() || time < at->second)
            {
                fastest[run.benchmark_name()] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const
    {
        std::printf("\nprocess time as a multiple of the copy floor (CPU time, fastest run)\n");
        std::printf("%-8s %-6s %7s %10s %10s %7s\n", "mode", "sample", "block", "ns", "floor ns",
                    "ratio");
        for (bool is64 : {false, true})
        {
            for (int32 n : kBlockSizes)
            {
                const auto floor = fastest.find(floorName(is64, n));
                for (const ModeCase& mode : kModes)
                {
                    const auto run = fastest.find(processName(mode.name, is64, n));
                    if (floor == fastest.end() || run == fastest.end() || floor->second <= 0)
                    {
                        continue;
                    }
                    std::printf("%-8s %-6s %7d %10.1f %10.1f %7.2f\n", mode.name,
                                sampleName(is64).c_str(), n, run->second, floor->second,
                                run->second / floor->second);
                }
            }
        }
    }

private:
    std::map<std::string, double> fastest;
};

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
