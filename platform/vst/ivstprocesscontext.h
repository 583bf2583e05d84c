// Transport and timing information a host may pass with each block.
#pragma once

#include "vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// Carries the host's transport position and musical timing for one block. ProcessContext is a flat
// record whose state word holds both transport status and validity bits, so a reader checks the
// matching bit before using an optional field. Chord and FrameRate are embedded by value, which
// makes their sizes part of the outer layout that the assertions pin.
struct Chord
{
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};
static_assert(sizeof(Chord) == 4, "Chord size");

struct FrameRate
{
    // The rate is a whole number, so fractional rates need these bits: 29.97 drop-frame is 30 with
    // both set, 0x3.
    enum FrameRateFlags : uint32
    {
        kPullDownRate = 1 << 0,
        kDropRate = 1 << 1
    };
    uint32 framesPerSecond;
    uint32 flags;
};
static_assert(sizeof(FrameRate) == 8, "FrameRate size");

struct ProcessContext
{
    // Bits 1 to 3 say what the transport is doing; bits from 8 up say which fields are filled in.
    // Playing with a valid tempo is 0x2 | 0x400 = 0x402.
    enum StatesAndFlags : uint32
    {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15,
        kContTimeValid = 1 << 17,
        kChordValid = 1 << 18
    };

    uint32 state;
    double sampleRate;
    // Neither this position nor sampleRate has a validity bit, unlike the optional times below.
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    // kCycleValid covers both cycle ends, while kCycleActive separately tells whether looping is
    // on. A valid range alone doesn't mean the transport loops.
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    // kSmpteValid covers this offset and frameRate together.
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};
// The last field ends at 108, and the 8-byte alignment of the doubles rounds the size up to 112.
static_assert(sizeof(ProcessContext) == 112, "ProcessContext size");
static_assert(offsetof(ProcessContext, state) == 0, "ProcessContext::state");
static_assert(offsetof(ProcessContext, sampleRate) == 8, "ProcessContext::sampleRate");
static_assert(offsetof(ProcessContext, projectTimeSamples) == 16,
              "ProcessContext::projectTimeSamples");
static_assert(offsetof(ProcessContext, systemTime) == 24, "ProcessContext::systemTime");
static_assert(offsetof(ProcessContext, continousTimeSamples) == 32,
              "ProcessContext::continousTimeSamples");
static_assert(offsetof(ProcessContext, projectTimeMusic) == 40, "ProcessContext::projectTimeMusic");
static_assert(offsetof(ProcessContext, barPositionMusic) == 48, "ProcessContext::barPositionMusic");
static_assert(offsetof(ProcessContext, cycleStartMusic) == 56, "ProcessContext::cycleStartMusic");
static_assert(offsetof(ProcessContext, cycleEndMusic) == 64, "ProcessContext::cycleEndMusic");
static_assert(offsetof(ProcessContext, tempo) == 72, "ProcessContext::tempo");
static_assert(offsetof(ProcessContext, timeSigNumerator) == 80, "ProcessContext::timeSigNumerator");
static_assert(offsetof(ProcessContext, timeSigDenominator) == 84,
              "ProcessContext::timeSigDenominator");
static_assert(offsetof(ProcessContext, chord) == 88, "ProcessContext::chord");
static_assert(offsetof(ProcessContext, smpteOffsetSubframes) == 92,
              "ProcessContext::smpteOffsetSubframes");
static_assert(offsetof(ProcessContext, frameRate) == 96, "ProcessContext::frameRate");
static_assert(offsetof(ProcessContext, samplesToNextClock) == 104,
              "ProcessContext::samplesToNextClock");

} // namespace Vst
} // namespace Steinberg
