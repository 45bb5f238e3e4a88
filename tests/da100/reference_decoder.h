// A DA100 decoder that is slow, exact and independent: bit strings and double precision, with no code or
// table from the library. It expects a well-formed frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace da100::reference {

struct Picture {
  int width = 0;
  int lines = 0;
  std::array<std::vector<double>, 3> planes;  // Y', Cb, Cr as 10-bit codes, not rounded; NaN where uncovered
  int fieldMacroblocks = 0;
  int spilledBlocks = 0;
};

// Takes the standard, and the channels that the frame carries, from the frame itself.
Picture Decode(const uint8_t* frame);

}  // namespace da100::reference
