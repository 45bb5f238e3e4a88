// What 8-bit R'G'B' does its own way with planes and with 8-bit or 4:2:0 lines. The engine uses none of them.
#pragma once

#include <algorithm>

#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"

namespace da100 {

struct Rgb8ByteLineRule : ByteLineRule {
  static constexpr bool kTailTakesOtherOrders = true;
};

struct Rgb8PlaneRule : PlaneRule {
  static constexpr bool kChromaGoesOn = true;
  static constexpr OtherChroma kOtherChroma = OtherChroma::kTakenAs420;
};

// The plain class takes 4:2:0 lines through eight bits, and writes a row for each line it is handed.
constexpr int CodeOfNearestByte(int word) { return 4 * std::clamp((SignedCode(word) + 2) >> 2, 1, 255); }

struct Rgb8Lines420Rule : Coarse420Rule<CodeOfNearestByte> {
  static constexpr bool kKeepsOddLastLine = true;
};

}  // namespace da100
