// How 8-bit lines become 16-bit R'G'B'. The engine does not use them.
#pragma once

#include <cstddef>

#include "formatters/common/rgb_out/dormant/byte_lines.h"

namespace da100 {

// Whole steps stretch their bytes. The tail does not, and interpolates no chroma.
struct Rgb16ByteLineRule : ByteLineRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kIgnored;
  static constexpr size_t kTailGroupPixels = 2;

  // About the neutral value, so that 0 comes to lie below the lowest level.
  static constexpr int StretchedChroma(int byte) {
    return kNeutralChromaLevel + StretchedLevelOfByte(byte - 128);
  }

  static void ConvertSteps(const FormatterInfo_t& info, auto bytes, size_t pixels, bool /*pairedRows*/,
                           const auto& row) {
    ConvertRun(Scaled<StretchedLevelOfByte, StretchedChroma>(bytes), {.end = pixels},
               FineKernel<>{YCbCrToRgb(info.matrix601)}, row);
  }
};

}  // namespace da100
