// The rules that class a block. The plain and the SSE2 analysis only measure what they ask for.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "da100/bitstream/encode/rate_parameters.h"
#include "da100/bitstream/layout/segment_format.h"

namespace da100 {

// Samples are judged on the 8-bit scale, and coefficients in 128ths.
inline constexpr int kLevelShift = 2;
inline constexpr int kActivityShift = 7;

// 1 for a block that reaches the middle levels, 2 for one that does not, and 3 for a very dark or very bright
// one; one less in a field-DCT macroblock.
constexpr int LumaPixelClass(const RateParameters& rate, int min, int max, bool fieldDCT) {
  const bool extreme = (max <= rate.lumaDarkLevel) | (min >= rate.lumaBrightLevel);
  const bool offCentre = (max <= rate.lumaMidLow) | (min >= rate.lumaMidHigh);
  return 1 + offCentre + extreme - fieldDCT;
}

// These two take the number of samples above each level.
constexpr int CrPixelClass(const RateParameters& rate, int aboveHigh, int aboveLow) {
  return (aboveHigh < rate.crHighCount) * (1 + (aboveLow < rate.crLowCount));
}
constexpr int CbPixelClass(const RateParameters& rate, int aboveHigh) { return aboveHigh < rate.cbHighCount; }

// All ones at the frequencies of texture, in natural order. A straight edge shows in the others: the first
// row, the first column and the diagonal.
inline constexpr CoefficientOrder kClassMask =
    MakeOrder([](int u, int v) { return u >= 1 && v >= 1 && (u - v >= 2 || v - u >= 2) ? 0xFF : 0; });

// The least activity at which a frequency counts as texture.
constexpr int TextureThreshold(int block) { return block < kFirstCrBlock ? 2 : 1; }

// Above this, one frequency dominates a block.
inline constexpr int kPeakActivity = 96;

struct BlockActivity {
  int dc = 0;  // as transformed
  int sum = 0;
  int edgeSum = 0;       // outside kClassMask
  int textureCount = 0;  // inside it
  bool peaked = false;
};

// 0 for a bright block, 2 for a dark one, else 1.
constexpr int DCLevel(const RateParameters& rate, int dc) {
  constexpr int kUnit = 1 << kActivityShift;
  const int level = (dc + (dc < 0 ? -kUnit : kUnit) / 2) / kUnit / 2;
  return (level < rate.dcLevelHigh) + (level <= rate.dcLevelLow);
}

// 0 for a calm block, up to 4 for a busy one.
constexpr int ACLevel(const RateParameters& rate, int sum) {
  int level = 0;
  for (const int limit : rate.acLevelLimits) level += sum >= 2 * limit;
  return level;
}

// Flags are combined as numbers: on a real picture a branch on any of them is a coin toss.
constexpr int BlockClass(const RateParameters& rate, int block, int pixelClass,
                         const BlockActivity& activity) {
  constexpr int kBusyLevel = 3;
  constexpr int kTextureCount = 16;

  const int sum = activity.sum;
  const int acLevel = ACLevel(rate, sum);
  const int listed = block < kFirstCrBlock ? rate.classTableY[DCLevel(rate, activity.dc)][pixelClass][acLevel]
                     : block < kFirstCbBlock ? rate.classTableCr[pixelClass]
                                             : rate.classTableCb[pixelClass];

  // An edge, with 11/16 of the activity, shows its errors. Texture hides them.
  const bool edge = (activity.edgeSum > (sum >> 1) + (sum >> 3) + (sum >> 4)) | activity.peaked;
  const bool texture = !edge & (activity.textureCount >= kTextureCount);
  const int change = (acLevel >= kBusyLevel) * (texture * rate.classUp - edge * rate.classDown);
  return std::clamp(listed + change, 0, BlockHeader::kMaxClass);
}

}  // namespace da100
