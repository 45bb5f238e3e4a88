// Writes the blocks of five quantised macroblocks into a segment, 64 bits at a time: the SSE2 encoder's last
// step.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/codes/encode_codes.h"
#include "da100/bitstream/encode/sse2/sparse_macroblock.h"

namespace da100 {

// A block that ends in its own area is padded with zeros, to eight bytes or to the end of its ninth or tenth.
// Other bits that no block needs keep their value. Those that find no room are dropped.
class SegmentPackerSSE2 {
 public:
  explicit SegmentPackerSSE2(uint8_t* segment) : segment_(segment) {}

  // Passes 1 and 2, for macroblocks 0 to 4 in turn.
  void AddMacroblock(int m, const MacroblockRecord& record, const SymbolList& list);

  // Pass 3.
  void Finish() { DistributeBits(kAllBlocks); }

 private:
  static constexpr uint64_t kAllBlocks = ~uint64_t{0};
  static constexpr int kMaxStringBits =
      BlockHeader::kBits + (kBlockSize - 1) * kMaxPairBits + kEndOfBlock.length;
  static constexpr int kOvershootBytes = 32;  // strings are read and written in whole words
  static constexpr int kMacroblockBytes = kBlocksPerMacroblock * kMaxStringBits / 8 + kOvershootBytes;

  using StringStarts = std::array<unsigned, kBlocksPerMacroblock + 1>;

  StringStarts WriteStrings(int m, const MacroblockRecord& record, const SymbolList& list);
  void PlaceInOwnArea(int block, unsigned start, int length);
  void DistributeBits(uint64_t sharing);

  uint8_t* segment_;
  std::array<uint8_t, kMacroblocksPerSegment * kMacroblockBytes> strings_;

  // For each block: the bits of `strings_` that it has yet to place, and those free at the end of its area.
  std::array<unsigned, kBlocksPerSegment> unplacedStart_;
  std::array<int, kBlocksPerSegment> unplaced_;
  std::array<int, kBlocksPerSegment> room_;
  uint64_t hasUnplaced_ = 0;
  uint64_t hasRoom_ = 0;
};

}  // namespace da100
