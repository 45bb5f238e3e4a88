// Writes the blocks of five quantised macroblocks into a segment: the plain encoder's last step.
#pragma once

#include <cstdint>

#include "da100/bitstream/encode/macroblock_record.h"

namespace da100 {

// A block loses the codes that would take it past this length.
inline constexpr int kMaxBlockBits = 880;

// Bits that no block needs keep their value. Those that find no room are dropped.
void PackSegment(const SegmentRecords& records, uint8_t* segment);

// Leaves the bits of `dst` around the copy as they are.
void CopyBits(const uint8_t* src, int srcBitPos, uint8_t* dst, int dstBitPos, int count);

}  // namespace da100
