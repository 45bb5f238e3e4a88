// What 2.14 R'G'B' does its own way with planes and with 8-bit or 4:2:0 lines. The engine uses none of them.
#pragma once

#include <cstddef>

#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"

namespace da100 {

// Rows that share chroma lines interpolate across groups, except into the last.
struct Rgb214ByteLineRule : ByteLineRule {
  static void ConvertSteps(const FormatterInfo_t& info, auto bytes, size_t pixels, bool pairedRows,
                           const auto& row) {
    if (!pairedRows || pixels == 0) return ByteLineRule::ConvertSteps(info, bytes, pixels, pairedRows, row);
    const auto levels = Scaled<LevelOfByte>(bytes);
    const FineKernel<> kernel{YCbCrToRgb(info.matrix601)};
    const size_t lastGroup = pixels - kGroupPixels;
    ConvertRun(levels, {.end = lastGroup, .groupPixels = kNoGroups}, kernel, row);
    ConvertRun(levels, {.first = lastGroup, .end = pixels}, kernel, row);
  }
};

struct Rgb214PlaneRule : PlaneRule {
  static constexpr bool kWritesLoneTopRow = true;
};

}  // namespace da100
