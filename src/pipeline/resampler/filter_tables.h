// The weights of the quality and the draft resampler.
#pragma once

#include <array>
#include <cstdint>

#include "pipeline/resampler/filter_descriptor.h"

namespace da100 {

// clang-format off
// Each filter: inputs per group, edge extension, then the start and the weights of each phase.
inline constexpr FilterDescriptor kFilterUp4to3{3, 3, {
    {0, {0, 0, 0, 2048, 0, 0, 0}},
    {0, {-13, 62, -182, 577, 1834, -307, 109, -32}},
    {1, {-30, 117, -333, 1270, 1270, -333, 117, -30}},
    {2, {-32, 109, -307, 1834, 577, -182, 62, -13}}}};

inline constexpr FilterDescriptor kFilterDown3to4{4, 7, {
    {0, {-12, 34, -43, 0, 119, -292, 449, 1538, 449, -292, 119, 0, -43, 34, -12}},
    {1, {-12, 19, 0, -61, 142, -170, 0, 1383, 968, -256, 0, 85, -73, 29, 0, -6}},
    {2, {-6, 0, 29, -73, 85, 0, -256, 968, 1383, 0, -170, 142, -61, 0, 19, -12}}}};

inline constexpr FilterDescriptor kFilterUp3to2Luma{2, 7, {
    {0, {0, 0, 0, 0, 0, 0, 0, 2048, 0, 0, 0, 0, 0, 0, 0}},
    {0, {-6, 16, -33, 59, -100, 170, -312, 836, 1691, -402, 205, -119, 71, -40, 21, -9}},
    {1, {-9, 21, -40, 71, -119, 205, -402, 1691, 836, -312, 170, -100, 59, -33, 16, -6}}}};
inline constexpr FilterDescriptor kFilterUp3to2Chroma = kFilterUp3to2Luma;

inline constexpr FilterDescriptor kFilterDown2to3Luma{3, 7, {
    {0, {11, 0, -47, 82, 0, -248, 546, 1360, 546, -248, 0, 82, -47, 0, 11}},
    {1, {0, 17, -34, 0, 107, -184, 0, 1118, 1118, 0, -184, 107, 0, -34, 17, 0}}}};
inline constexpr FilterDescriptor kFilterDown2to3Chroma = kFilterDown2to3Luma;

// Laid out for a line with three zeros after each sample; each phase adds up to 512.
inline constexpr FilterDescriptor kFilterUpX4{1, 1, {
    {0, {0, 0, 0, 23, 0, 0, 0, 466, 0, 0, 0, 23, 0, 0, 0}},
    {1, {0, 0, -23, 0, 0, 0, 413, 0, 0, 0, 131, 0, 0, 0, -9}},
    {2, {0, -23, 0, 0, 0, 279, 0, 0, 0, 279, 0, 0, 0, -23, 0}},
    {3, {-9, 0, 0, 0, 131, 0, 0, 0, 413, 0, 0, 0, -23, 0, 0}}}};

inline constexpr FilterDescriptor kFilterDownX4{4, 7, {
    {0, {-38, -5, 48, 116, 189, 255, 300, 318, 300, 255, 189, 116, 48, -5, -38}}}};
// clang-format on

// One phase of a draft interpolator, newest sample first. Some rows add up to 2047 or 2049, which changes no
// flat 8-bit line.
inline constexpr int kDraftTapCount = 8;
using DraftTaps = std::array<int16_t, kDraftTapCount>;

inline constexpr std::array<DraftTaps, 4> kDraftTaps4Phase{{
    {9, -5, -141, 1402, 960, -203, 26, 0},
    {18, -72, 87, 1667, 478, -157, 28, 0},
    {28, -157, 478, 1667, 87, -72, 18, 0},
    {26, -203, 960, 1402, -141, -5, 9, 0},
}};

inline constexpr std::array<DraftTaps, 3> kDraftTaps3Phase{{
    {10, -13, -114, 1460, 876, -198, 26, 0},
    {22, -112, 263, 1702, 263, -112, 22, 0},
    {26, -198, 876, 1460, -114, -13, 10, 0},
}};

}  // namespace da100
