// The segment decoder that hosts get.
#pragma once

#include "da100/bitstream/decode/segment_decoder.h"

namespace da100 {

// Agrees with the plain decoder on every valid segment. On others it differs in two ways: a code that lands
// on scan index 64 ends its block, and in a block's own area the escape for amplitude +0 is read as the
// shorter escape for run 0.
class DA100VideoSegmentDecodeIntelSSE2 final : public DA100VideoSegmentDecode {
 public:
  void DecodeSegment(const uint8_t* segment, int16_t* coeffs, SegmentModes& mbInfo) override;
};

}  // namespace da100
