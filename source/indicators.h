// What each channel of each stage carries, as the indicators 200 to 205 report it.
#pragma once

#include "vornids.h"

namespace Steinberg
{
namespace Vst
{

enum ProcessingMode : int32
{
    kEncoder = 0,
    kDecoder = 1,
    kInline = 2
};

// Indicator codes (normalised values of the indicator parameters).
static constexpr float kShowsL = 0.f;
static constexpr float kShowsR = 0.25f;
static constexpr float kShowsM = 0.5f;
static constexpr float kShowsS = 0.75f;
static constexpr float kShowsOff = 1.f;

static constexpr int32 kIndicatorCount = 6;

// In id order: cModeIn1, cModeIn2, cModeOut1, cModeOut2, cModeConv1, cModeConv2.
struct IndicatorCodes
{
    float code[kIndicatorCount];
};

static constexpr ParamID kIndicatorIds[kIndicatorCount] = {cModeIn1,  cModeIn2,   cModeOut1,
                                                           cModeOut2, cModeConv1, cModeConv2};

// The row of a mode (0 Encoder, 1 Decoder, 2 Inline), with each set swap exchanging the two
// codes of its own stage.
inline IndicatorCodes indicatorCodes(int32 mode, bool swapIn, bool swapOut, bool swapConv)
{
    static constexpr IndicatorCodes rows[3] = {
        {{kShowsL, kShowsR, kShowsM, kShowsS, kShowsOff, kShowsOff}},
        {{kShowsM, kShowsS, kShowsL, kShowsR, kShowsOff, kShowsOff}},
        {{kShowsL, kShowsR, kShowsL, kShowsR, kShowsM, kShowsS}},
    };
    IndicatorCodes codes = rows[mode == kEncoder ? 0 : mode == kDecoder ? 1 : 2];
    const bool swaps[3] = {swapIn, swapOut, swapConv};
    for (int32 stage = 0; stage < 3; ++stage)
    {
        if (swaps[stage])
        {
            const float first = codes.code[2 * stage];
            codes.code[2 * stage] = codes.code[2 * stage + 1];
            codes.code[2 * stage + 1] = first;
        }
    }
    return codes;
}

} // namespace Vst
} // namespace Steinberg
