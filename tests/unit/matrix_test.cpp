// The matrix passes against a plain scalar reference written from the formulas, bit for bit, in
// both sample forms, with every switch, in place and out of place, with guard samples around
// every buffer.
#include "matrixreference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Random audio with the values that break careless arithmetic mixed in.
template <typename Sample> Sample randomSample(std::mt19937& random)
{
    // Eight entries, the same number the `which < 8` test below relies on. Negating Sample(0)
    // gives -0.0, which differs from 0.0 only in its sign bit. -min / 3 is a negative subnormal,
    // and two max values added overflow to infinity.
    const Sample specials[] = {Sample(0),
                               -Sample(0),
                               std::numeric_limits<Sample>::denorm_min(),
                               -std::numeric_limits<Sample>::min() / Sample(3),
                               std::numeric_limits<Sample>::max(),
                               std::numeric_limits<Sample>::infinity(),
                               -std::numeric_limits<Sample>::infinity(),
                               std::numeric_limits<Sample>::quiet_NaN()};
    // Both ends are inclusive, so 8 of 40 draws, one sample in five, take a special value.
    std::uniform_int_distribution<int> pick(0, 39);
    const int which = pick(random);
    if (which < 8)
    {
        return specials[which];
    }
    std::uniform_real_distribution<double> level(-2.0, 2.0);
    return static_cast<Sample>(level(random));
}

// Writes through `pointers`, which start behind the leading guard samples, so the guards keep
// their marker value. With no channels, nothing is drawn from `random`.
template <typename Sample> void fill(reference::Channels<Sample>& channels, std::mt19937& random)
{
    for (Sample* channel : channels.pointers)
    {
        for (int32 k = 0; k < channels.samples; ++k)
        {
            channel[k] = randomSample<Sample>(random);
        }
    }
}

// Reports the first difference in the content, then checks the guards of `got` only. Through
// sameSample, 0.0 and -0.0 count as different while any two NaNs match. `got` must have at least
// the channels and samples of `expected`, because the loops take their limits from `expected`.
template <typename Sample>
::testing::AssertionResult sameChannels(reference::Channels<Sample>& expected,
                                        reference::Channels<Sample>& got)
{
    for (size_t c = 0; c < expected.pointers.size(); ++c)
    {
        for (int32 k = 0; k < expected.samples; ++k)
        {
            if (!reference::sameSample(expected.pointers[c][k], got.pointers[c][k]))
            {
                return ::testing::AssertionFailure()
                       << "channel " << c << " sample " << k << ": expected "
                       << expected.pointers[c][k] << ", got " << got.pointers[c][k];
            }
        }
    }
    if (!got.guardsIntact())
    {
        return ::testing::AssertionFailure() << "a guard sample was written";
    }
    return ::testing::AssertionSuccess();
}

// Settings from the bits of `switches` (mutes, polarities, swaps) and random gains.
StageSettings settingsFor(uint32 switches, std::mt19937& random)
{
    // Four gains are drawn whatever `switches` holds, so two calls advance the generator alike and
    // the data that follows does not depend on the switches.
    std::uniform_real_distribution<float> db(-24.f, 12.f);
    auto bit = [switches](int n) { return ((switches >> n) & 1) != 0; };
    StageSettings s;
    s.inGainL = dbToGain(db(random));
    s.inGainR = dbToGain(db(random));
    s.outGainA = dbToGain(db(random));
    s.outGainB = dbToGain(db(random));
    // Mutes and polarities are plain factors, 0 or 1 and -1 or 1. With switches 0x011, bits 0 and
    // 4 are set: inMuteL becomes 0, inPhaseL becomes -1 and the other switches stay neutral.
    s.inMuteL = bit(0) ? 0.f : 1.f;
    s.inMuteR = bit(1) ? 0.f : 1.f;
    s.outMuteA = bit(2) ? 0.f : 1.f;
    s.outMuteB = bit(3) ? 0.f : 1.f;
    s.inPhaseL = bit(4) ? -1.f : 1.f;
    s.inPhaseR = bit(5) ? -1.f : 1.f;
    s.outPhaseA = bit(6) ? -1.f : 1.f;
    s.outPhaseB = bit(7) ? -1.f : 1.f;
    s.swapInputs = bit(8);
    s.swapOutputs = bit(9);
    return s;
}

// Lengths on both sides of four and eight, and 33 = 8 * 4 + 1, so a pass that took samples in
// groups would have to get whole groups and leftovers right.
constexpr int32 kSampleCounts[] = {1, 3, 4, 5, 7, 8, 33};

template <typename Sample> void checkPassesAgainstReference()
{
    // One generator runs through all the loops, so the data of a case depends on each draw before
    // it. To reproduce a failure, run from the start with this seed; starting at the reported
    // switches gives other gains and samples.
    constexpr unsigned seed = 20240601;
    std::mt19937 random(seed);
    for (int32 direction : {int32(kEncoder), int32(kDecoder)})
    {
        // The ten bits settingsFor reads give 1024 combinations. With 2 directions, 7 lengths and
        // both buffer arrangements that makes 28672 cases for each sample form.
        for (uint32 switches = 0; switches < (1u << 10); ++switches)
        {
            for (int32 n : kSampleCounts)
            {
                for (bool inPlace : {false, true})
                {
                    SCOPED_TRACE(::testing::Message()
                                 << "seed " << seed << ", direction " << direction
                                 << ", switches 0x" << std::hex << switches << std::dec << ", " << n
                                 << " samples" << (inPlace ? ", in place" : ", separate"));
                    const StageSettings s = settingsFor(switches, random);
                    reference::Channels<Sample> input(2, n);
                    fill(input, random);
                    reference::Channels<Sample> expected(2, n);
                    reference::pass(input.data(), expected.data(), 2, n, direction, s);

                    // The copy has its own storage and pointers. In place it serves as both input
                    // and output; otherwise it starts out with the input's content, which the pass
                    // has to overwrite.
                    reference::Channels<Sample> output = input;
                    if (inPlace)
                    {
                        applyMatrix(output.data(), output.data(), 2, n, direction, s);
                    }
                    else
                    {
                        // The pass reads from a second copy, so `input` stays as the witness that
                        // the source content was not altered. The same comparison also checks the
                        // guards around the source.
                        reference::Channels<Sample> source = input;
                        applyMatrix(source.data(), output.data(), 2, n, direction, s);
                        ASSERT_TRUE(sameChannels(input, source)) << "the input was changed";
                    }
                    ASSERT_TRUE(sameChannels(expected, output));
                }
            }
        }
    }
}

// Inline as two reference passes: encode from the input, decode in place on the output.
template <typename Sample>
void referenceInline(Sample** in, Sample** out, int32 numChannels, int32 numSamples,
                     const StageSettings& encode, const StageSettings& decode)
{
    reference::pass(in, out, numChannels, numSamples, kEncoder, encode);
    // Decoding in place works because reference::pass reads both channels of a sample before it
    // writes either one. The order is fixed, since this pass takes the encoded samples as its
    // input.
    reference::pass(out, out, numChannels, numSamples, kDecoder, decode);
}

// Decoding records as the processor builds them: unit incoming factors, no input swap.
StageSettings decodingFor(uint32 switches, std::mt19937& random)
{
    // The full record is drawn first and its incoming half then overwritten, so bits 0, 1, 4, 5
    // and 8 have no effect here. For 0x3FF the result still has both outputs muted and inverted,
    // and the outputs swapped.
    StageSettings s = settingsFor(switches, random);
    s.inGainL = s.inGainR = 1.f;
    s.inMuteL = s.inMuteR = 1.f;
    s.inPhaseL = s.inPhaseR = 1.f;
    s.swapInputs = false;
    return s;
}

template <typename Sample> void checkInlineAgainstTwoPasses(int32 rounds)
{
    constexpr unsigned seed = 77;
    std::mt19937 random(seed);
    // The upper bound is inclusive, hence 1023 and not 1024.
    std::uniform_int_distribution<uint32> anySwitches(0, (1u << 10) - 1);
    for (int32 round = 0; round < rounds; ++round)
    {
        // The first 2^10 rounds walk every switch of the encoding record, the decoding
        // record's mutes, polarities and output swap ride on random bits.
        const uint32 encodeSwitches = round < 1024 ? uint32(round) : anySwitches(random);
        const uint32 decodeSwitches = anySwitches(random);
        for (int32 n : kSampleCounts)
        {
            for (bool inPlace : {false, true})
            {
                SCOPED_TRACE(::testing::Message()
                             << "seed " << seed << ", round " << round << ", " << n << " samples"
                             << (inPlace ? ", in place" : ", separate"));
                // The switches stay the same for the whole round, but gains and samples are drawn
                // anew for each of its 14 combinations of length and buffer arrangement.
                const StageSettings encode = settingsFor(encodeSwitches, random);
                const StageSettings decode = decodingFor(decodeSwitches, random);
                reference::Channels<Sample> input(2, n);
                fill(input, random);
                reference::Channels<Sample> expected(2, n);
                referenceInline(input.data(), expected.data(), 2, n, encode, decode);

                reference::Channels<Sample> output = input;
                if (inPlace)
                {
                    // One call has to give the bits of both reference passes, including the case
                    // where the samples it reads are the ones it overwrites.
                    applyInline(output.data(), output.data(), 2, n, encode, decode);
                }
                else
                {
                    reference::Channels<Sample> source = input;
                    applyInline(source.data(), output.data(), 2, n, encode, decode);
                }
                ASSERT_TRUE(sameChannels(expected, output));
            }
        }
    }
}

} // namespace

TEST(GainLaw, NormalizedToDecibelsAndFactors)
{
    // The law is normalized * 36 - 24, so 0.5 gives 18 - 24 = -6. The 0 dB row can be compared
    // exactly because 36 * float(2/3), about 24.0000007, rounds to 24 in single precision.
    struct Case
    {
        float normalized;
        float db;
    } cases[] = {{0.f, -24.f}, {0.5f, -6.f}, {float(2.0 / 3.0), 0.f}, {1.f, 12.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.normalized);
        EXPECT_EQ(c.db, normalizedToDb(c.normalized));
    }
    // Unity has to be exact, since a factor even one bit off would change samples at 0 dB. The
    // ends of the range are only checked approximately: 10^(-24/20) is about 0.0631 and 10^(12/20)
    // about 3.981.
    EXPECT_EQ(1.f, dbToGain(0.f));
    EXPECT_NEAR(0.0631, dbToGain(-24.f), 1e-4);
    EXPECT_NEAR(3.981, dbToGain(12.f), 1e-3);
    // A product with the single-precision 0.05, not a division by 20: at -9 dB they differ.
    EXPECT_EQ(powf(10.f, -9.f * 0.05f), dbToGain(-9.f));
    EXPECT_NE(powf(10.f, -9.f / 20.f), dbToGain(-9.f));
}

TEST(GainLaw, StageGainClampsWhatAStateMayHold)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // `asDb` is the value the input has to act as: 12.5 and infinity act as 12, -24.5 and NaN as
    // -24. Both sides go through dbToGain, so the factors can be compared exactly.
    struct Case
    {
        float db;
        float asDb;
    } cases[] = {{-3.f, -3.f}, {-24.f, -24.f},  {12.f, 12.f},  {12.5f, 12.f}, {100.f, 12.f},
                 {inf, 12.f},  {-24.5f, -24.f}, {-inf, -24.f}, {nan, -24.f},  {-nan, -24.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.db);
        EXPECT_EQ(dbToGain(c.asDb), stageGain(c.db));
    }

    // A single object takes all the cases in turn, so a result kept from an earlier call would
    // show up as a wrong factor. The two NaN rows come in succession, and a NaN never compares
    // equal to itself.
    StageGain cached;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.db);
        EXPECT_EQ(dbToGain(c.asDb), cached(c.db));
    }
    EXPECT_EQ(1.f, cached(0.f));
    // A new object must also answer 0 dB correctly on its first call, when a remembered value that
    // began as zero could pass for a match.
    EXPECT_EQ(1.f, StageGain()(0.f));
}

TEST(Matrix, PassesMatchTheReferenceBitForBit32)
{
    checkPassesAgainstReference<float>();
}

TEST(Matrix, PassesMatchTheReferenceBitForBit64)
{
    checkPassesAgainstReference<double>();
}

TEST(Matrix, FusedInlineMatchesTwoPasses32)
{
    // The first 1024 of the 1500 rounds cover each encoding switch combination once; the other 476
    // draw them at random.
    checkInlineAgainstTwoPasses<float>(1500);
}

TEST(Matrix, FusedInlineMatchesTwoPasses64)
{
    checkInlineAgainstTwoPasses<double>(1500);
}

#if defined(__SSE2__)
// The passes leave out multiplications by exactly 1 on values that are already results of
// arithmetic; that must hold whatever flush-to-zero and denormals-are-zero modes a host runs in.
TEST(Matrix, ShortcutsHoldInEveryDenormalMode)
{
    // The mode bits belong to the running thread and would carry over into later tests, so the
    // register is restored at the end. The checks in the loop are EXPECT, not ASSERT, because a
    // failed ASSERT would return before that.
    const unsigned int saved = _mm_getcsr();
    for (unsigned int mode : {0x0000u, 0x8000u, 0x0040u, 0x8040u}) // none, FTZ, DAZ, both
    {
        SCOPED_TRACE(::testing::Message()
                     << "seed " << mode << ", MXCSR mode 0x" << std::hex << mode);
        // Clears the two denormal bits before setting the chosen ones; rounding mode and exception
        // masks stay as they were.
        _mm_setcsr((saved & ~0x8040u) | mode);
        std::mt19937 random(mode);
        for (int32 round = 0; round < 300; ++round)
        {
            const StageSettings encode = settingsFor(uint32(round) & 0x3FF, random);
            // Steps of 7 reach the high switch bits within 300 rounds, and the mask wraps them:
            // round 150 gives 1050 & 0x3FF = 26.
            const StageSettings decode = decodingFor(uint32(round * 7) & 0x3FF, random);
            reference::Channels<float> input(2, 13);
            fill(input, random);
            // Tiny values whose sums and products land among the denormals.
            input.pointers[0][0] = std::numeric_limits<float>::min() * 0.75f;
            // With unit factors this pair adds to 1.25 * min, a normal number, and subtracts to
            // 0.25 * min, a subnormal one.
            input.pointers[1][0] = std::numeric_limits<float>::min() * 0.5f;
            // Three units of the smallest subnormal against minus one: with unit factors the sum
            // is 2 units and the difference 4.
            input.pointers[0][1] = std::numeric_limits<float>::denorm_min() * 3;
            input.pointers[1][1] = -std::numeric_limits<float>::denorm_min();

            reference::Channels<float> expected(2, 13);
            reference::Channels<float> got(2, 13);
            // In the decoding direction the scale is exactly 1, so the reference does perform a
            // multiplication that changes no ordinary value. The `encode` record is used because
            // its incoming factors vary too.
            reference::pass(input.data(), expected.data(), 2, 13, kDecoder, encode);
            applyMatrix(input.data(), got.data(), 2, 13, kDecoder, encode);
            EXPECT_TRUE(sameChannels(expected, got)) << "decoder, round " << round;

            referenceInline(input.data(), expected.data(), 2, 13, encode, decode);
            applyInline(input.data(), got.data(), 2, 13, encode, decode);
            EXPECT_TRUE(sameChannels(expected, got)) << "inline, round " << round;
        }
    }
    _mm_setcsr(saved);
}
#endif

TEST(Matrix, OtherChannelCountsAreCopiedThrough)
{
    std::mt19937 random(5);
    StageSettings s = settingsFor(0x3FF, random); // every switch on: none may act
    for (int32 channels : {0, 1, 3, 6})
    {
        for (bool fused : {false, true})
        {
            SCOPED_TRACE(::testing::Message()
                         << channels << " channels" << (fused ? ", inline" : ""));
            reference::Channels<double> input(channels, 7);
            fill(input, random);
            // A new buffer holds the guard value throughout, so a sample that was not copied
            // differs from the random input.
            reference::Channels<double> output(channels, 7);
            if (fused)
            {
                applyInline(input.data(), output.data(), channels, 7, s, s);
            }
            else
            {
                applyMatrix(input.data(), output.data(), channels, 7, kEncoder, s);
            }
            EXPECT_TRUE(sameChannels(input, output));

            // In place the copy has the same source and target, so the content must stay as it
            // was, even with all the switches set.
            reference::Channels<double> shared = input;
            applyMatrix(shared.data(), shared.data(), channels, 7, kDecoder, s);
            EXPECT_TRUE(sameChannels(input, shared));
        }
    }
}

TEST(Matrix, NoSamplesWritesNothing)
{
    StageSettings s;
    for (int32 n : {0, -1, -100})
    {
        SCOPED_TRACE(n);
        reference::Channels<float> input(2, 4);
        reference::Channels<float> output(2, 4);
        // The snapshot includes the guards, so a changed sample ahead of the content shows as well
        // as one inside it.
        const auto before = output.storage;
        applyMatrix(input.data(), output.data(), 2, n, kEncoder, s);
        applyInline(input.data(), output.data(), 2, n, s, s);
        applyMatrix(input.data(), output.data(), 6, n, kEncoder, s);
        EXPECT_EQ(before, output.storage);
    }
}

// The 64-bit form widens the single-precision factor; it does not recompute it in double.
TEST(Matrix, WideFormUsesTheSinglePrecisionFactor)
{
    StageSettings s;
    s.inGainL = dbToGain(-3.f);
    double left[1] = {1.0};
    double right[1] = {0.0};
    double out0[1] = {0.0};
    double out1[1] = {0.0};
    double* in[2] = {left, right};
    double* out[2] = {out0, out1};
    // With the right input at 0 and the decoding scale of 1, sum and difference both equal 1.0
    // times the left gain, so each output shows the factor itself.
    applyMatrix(in, out, 2, 1, kDecoder, s);
    EXPECT_EQ(double(dbToGain(-3.f)), out0[0]);
    // -3 / 20 = -0.15, so this is the same gain worked out in double, with digits that a float
    // cannot hold.
    EXPECT_NE(std::pow(10.0, -0.15), out0[0]);
    EXPECT_EQ(out0[0], out1[0]);
}

TEST(Matrix, MutedChannelsMultiplyByZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    StageSettings s;
    s.inMuteL = 0.f;
    for (float muted : {inf, -inf, nan})
    {
        SCOPED_TRACE(muted);
        float left[1] = {muted};
        float right[1] = {0.5f};
        float out0[1], out1[1];
        float* in[2] = {left, right};
        float* out[2] = {out0, out1};
        applyMatrix(in, out, 2, 1, kEncoder, s);
        // Infinity times 0 is NaN, as is NaN times 0, so a mute that skipped the channel or wrote
        // zeros would fail here. The left value enters both the sum and the difference, which
        // makes both outputs NaN.
        EXPECT_TRUE(std::isnan(out0[0]));
        EXPECT_TRUE(std::isnan(out1[0]));
    }
    float left[1] = {0.75f};
    float right[1] = {0.5f};
    float out0[1], out1[1];
    float* in[2] = {left, right};
    float* out[2] = {out0, out1};
    applyMatrix(in, out, 2, 1, kEncoder, s);
    // A finite muted input drops out: (0 + 0.5) * 0.5 = 0.25 and (0 - 0.5) * 0.5 = -0.25.
    EXPECT_EQ(0.25f, out0[0]);
    EXPECT_EQ(-0.25f, out1[0]);
}
