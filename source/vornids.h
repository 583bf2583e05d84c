// Identifiers shared by processor, controller and editor.
#pragma once

#include "base/fuid.h"
#include "vst/vsttypes.h"

namespace Steinberg
{
namespace Vst
{

// Parameter ids: by kind, then stage (In, Out, Conv), then channel.
enum VornParamIds : ParamID
{
    kBypassId = 100,
    kModeId = 101,
    kIn1Id = 102,
    kIn2Id = 103,
    kOut1Id = 104,
    kOut2Id = 105,
    kConv1Id = 106,
    kConv2Id = 107,
    kMuteIn1Id = 108,
    kMuteIn2Id = 109,
    kMuteOut1Id = 110,
    kMuteOut2Id = 111,
    kMuteConv1Id = 112,
    kMuteConv2Id = 113,
    kPhaseIn1Id = 114,
    kPhaseIn2Id = 115,
    kPhaseOut1Id = 116,
    kPhaseOut2Id = 117,
    kPhaseConv1Id = 118,
    kPhaseConv2Id = 119,
    kSwapInId = 120,
    kSwapOutId = 121,
    kSwapConvId = 122,
    kBankId = 123, // also the id of the program list
    cModeIn1 = 200,
    cModeIn2 = 201,
    cModeOut1 = 202,
    cModeOut2 = 203,
    cModeConv1 = 204,
    cModeConv2 = 205
};

// The first and last id that reach the processor and its saved state.
static constexpr ParamID kFirstProcessorId = kBypassId;
static constexpr ParamID kLastProcessorId = kBankId;

// Class identifiers, one object each for the whole module.
inline const FUID VornProcessorUID(0xC74D52F0, 0xF213486F, 0xBB484B6F, 0x8DDD7B10);
inline const FUID VornControllerUID(0xD54FAF64, 0xEF9A415F, 0xA5EF9632, 0x4774C1C9);

} // namespace Vst
} // namespace Steinberg
