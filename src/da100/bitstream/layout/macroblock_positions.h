// The macroblock shuffle: where in the picture each macroblock of a frame belongs. A segment takes its five
// from distant places, so that damage to it spreads thinly.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/layout/frame_layout.h"

namespace da100 {

// A 1080-line picture ends in a row of macroblocks that are 32 x 8 instead of 16 x 16.
inline constexpr int kBottomRowY = 1072;
// The line, below the picture, of the 405 slots that standard 2400 has to spare. They fill whole segments.
inline constexpr int kSpareSlotY = 1088;

struct MacroblockPosition {
  uint16_t x = 0;          // luma column in the coded picture
  uint16_t y = 0;          // luma line; 720 to 1439 in the second picture of a 720-line pair
  bool rowOf8 = false;     // the bottom row, in standard 2401 only
  bool bottomRow = false;  // the bottom row, in both 1080-line standards

  bool operator==(const MacroblockPosition&) const = default;
};

// Indexed by 5 x segment + macroblock, with the segments of all four channels in frame order.
template <int kSequences>
using MacroblockPositionTable = std::array<MacroblockPosition, kSequences * kMacroblocksPerSequence>;

extern const MacroblockPositionTable<48> kMacroblockPositions2400;
extern const MacroblockPositionTable<40> kMacroblockPositions2401;
extern const MacroblockPositionTable<40> kMacroblockPositions720;

}  // namespace da100
