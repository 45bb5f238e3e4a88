// What 16-bit R'G'B' does its own way with planes and with 8-bit or 4:2:0 lines. The engine uses none of
// them.
#pragma once

#include <cstddef>

#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"
#include "formatters/rgb16_out/rgb16_encoders.h"

namespace da100 {

// About the neutral value, so that 0 comes to lie below the lowest level.
constexpr int StretchedChroma(int byte) {
  return kNeutralChromaLevel + StretchedLevelOfByte(byte - kMidByte);
}

void YCbCrGroup16ToRGB_SHORT(auto levels, size_t first, bool matrix601, const HostRow<WholeLevel>& row) {
  ConvertRun(levels, {.first = first, .end = first + kGroupPixels}, FineKernel<>{YCbCrToRgb(matrix601)}, row);
}

void YCbCrGroup32ToRGB_SHORT(auto bytes, size_t first, bool matrix601, const HostRow<WholeLevel>& row) {
  const auto levels = Scaled<StretchedLevelOfByte, StretchedChroma>(bytes);
  YCbCrGroup16ToRGB_SHORT(levels, first, matrix601, row);
  YCbCrGroup16ToRGB_SHORT(levels, first + kGroupPixels, matrix601, row);
}

// Whole steps stretch their bytes. The tail does not, and interpolates no chroma.
struct Rgb16ByteLineRule : ByteLineRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kIgnored;
  static constexpr size_t kTailGroupPixels = 2;

  static void ConvertSteps(const FormatterInfo_t& info, auto bytes, size_t pixels, bool /*pairedRows*/,
                           const HostRow<WholeLevel>& row) {
    for (size_t x = 0; x < pixels; x += kByteStepPixels) {
      YCbCrGroup32ToRGB_SHORT(bytes, x, info.matrix601, row);
    }
  }
};

using YCbCr8LinesToRGB_SHORT = SimdByteLines<WholeLevel, Rgb16ByteLineRule>;

struct Rgb16PlaneRule : PlaneRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kRefused;
  static constexpr SampleScale kLumaScale = StretchedLevelOfByte;
};

}  // namespace da100
