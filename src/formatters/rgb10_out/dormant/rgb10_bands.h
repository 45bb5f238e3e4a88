// What 10-in-16 R'G'B' does its own way with planes and with 8-bit or 4:2:0 lines. The engine uses none of
// them.
#pragma once

#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"

namespace da100 {

struct Rgb10ByteLineRule : ByteLineRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kRefused;
  static constexpr bool kBottomRowTakesOwnLine = true;
};

}  // namespace da100
