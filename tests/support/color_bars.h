// A test picture whose every pixel is known in any host layout: 75% colour bars that move one place every
// 80 lines, so that a line or a macroblock in the wrong place shows.
#pragma once

#include <string>

#include "support/host_layout.h"

namespace da100 {

// In 10-bit codes: room for the quantiser, for 8-bit rounding on both ways, and for the R'G'B' matrix's gain.
inline constexpr double kBarsTolerance = 8;

struct ColorBars {
  void Paint(const HostLayout& layout, uint8_t* buffer) const;

  // Describes the first pixel found more than `tolerance` 10-bit codes off, or is empty. It samples every
  // row, at both ends and at scattered places away from the edges of the bars.
  std::string Compare(const HostLayout& layout, const uint8_t* buffer, double tolerance) const;

  Color At(int x, int width, int line) const;

  // How much brighter the odd lines are, on the scale of Color. It tells the fields apart.
  double secondFieldLift = 0;
};

}  // namespace da100
