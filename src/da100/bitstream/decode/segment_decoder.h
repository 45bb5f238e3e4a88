// Turns a compressed video segment into the coefficients of its five macroblocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "da100/bitstream/layout/segment_format.h"

namespace da100 {

// Bit b of byte m is the mode bit of block b of macroblock m. The last three bytes are 0.
using SegmentModes = std::array<uint8_t, 8>;

constexpr bool IsFieldDCT(const SegmentModes& modes, int macroblock) { return (modes[macroblock] & 1) != 0; }

// Zeroes the whole 16-byte units of an area.
void ClearCoefficients(void* area, size_t bytes);

// The plain decoder, and the interface of its SSE2 twin.
class DA100VideoSegmentDecode {
 public:
  virtual ~DA100VideoSegmentDecode() = default;

  // Reads the kSegmentBytes of `segment`; any bits will do. `coeffs` holds kCoefficientsPerSegment values,
  // which the caller has cleared. Each block arrives in scan order, its AC values scaled by their step.
  virtual void DecodeSegment(const uint8_t* segment, int16_t* coeffs, SegmentModes& mbInfo);
};

}  // namespace da100
