// What 8-bit R'G'B' does its own way with planes and with 8-bit or 4:2:0 lines. The engine uses none of them.
#pragma once

#include <algorithm>

#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"

namespace da100 {

struct Rgb8PlaneRule : PlaneRule {
  static constexpr bool kChromaGoesOn = true;
  static constexpr OtherChroma kOtherChroma = OtherChroma::kTakenAs420;
};

// The plain class takes 4:2:0 lines through eight bits.
constexpr int CodeOfNearestByte(int word) { return 4 * std::clamp((SignedCode(word) + 2) >> 2, 1, 255); }

}  // namespace da100
