// A macroblock on its way through an encoder, and the steps on it that both encoders share.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "da100/bitstream/encode/rate_parameters.h"
#include "da100/bitstream/layout/segment_format.h"

namespace da100 {

// A macroblock in the planes, whose samples are 10-bit values less 512.
struct MacroblockSource {
  const int16_t* luma;  // the top-left sample in each plane
  const int16_t* cb;
  const int16_t* cr;
  int pitch;  // samples from one luma line to the next; half as many in chroma
  bool bottomRow;
  bool fieldAllowed;
};

using SegmentSource = std::array<MacroblockSource, kMacroblocksPerSegment>;

struct BlockFlags {
  bool m0 = false;  // the mode bit
  uint8_t pixelClass = 0;
  uint8_t blockClass = 0;  // how busy the block is; at the end, the class in its header
  uint8_t gain = 0;
};

struct MacroblockRecord {
  // Samples, then their transform in natural order, then the weighted and the quantised coefficients.
  alignas(16) int16_t coef[kCoefficientsPerMacroblock];
  std::array<BlockFlags, kBlocksPerMacroblock> flags;
  int mbClass;
  int stepIndex;
  int qno;

  std::span<int16_t, kBlockSize> Block(int b) {
    return std::span<int16_t, kBlockSize>(coef + b * kBlockSize, kBlockSize);
  }
  std::span<const int16_t, kBlockSize> Block(int b) const {
    return std::span<const int16_t, kBlockSize>(coef + b * kBlockSize, kBlockSize);
  }
  BlockHeader Header(int b) const { return {Block(b)[0], flags[b].m0, flags[b].blockClass}; }
};

using SegmentRecords = std::array<MacroblockRecord, kMacroblocksPerSegment>;

inline void ClearBlockFlags(MacroblockRecord& record) { record.flags = {}; }

void GatherMacroblock(const MacroblockSource& source, MacroblockRecord& record);

// Marks the macroblock for the field DCT, and gives each upper block the even lines of its pair and each
// lower block the odd ones.
void ReorderFields(MacroblockRecord& record);

// The macroblock's class, from those of its blocks.
void ClassifyMacroblock(const RateParameters& rate, MacroblockRecord& record);

// States the macroblock's step and its blocks' gains as a QNO and a class for each header. False when it
// stops at a block whose class would be too large.
bool AssignQNOAndClasses(MacroblockRecord& record);

}  // namespace da100
