// The blocks of one component of a macroblock on their way through the SIMD transform to reduced resolution.
#pragma once

#include "dct/inverse_dct.h"
#include "dct/lanes.h"

namespace da100 {

// Each step runs over all the blocks, which keeps the processor's units busier than taking one block through
// all the steps. Four samples fill half a vector, so from the column pass on they go in twos.
struct BlockBatch {
  explicit BlockBatch(BlockType type) : type(type) {}

  void Add(int slot) { slots[count++] = slot; }

  // Of an even n. The last of an odd number of blocks is its own partner.
  int Partner(int n) const { return n + 1 < count ? n + 1 : n; }

  BlockType type;  // kBlockCb stands for both chroma components
  int count = 0;
  int slots[kBlocksPerMacroblock];
  Line<Lanes16> lines[kBlocksPerMacroblock / 2];  // of blocks n and Partner(n) side by side: 10-bit samples
};

// Writes out the lines that the picture shows. `dst` is the planes, or the macroblock's first block.
void WriteBatch(const BlockBatch& batch, const DCTInitParams& params, const IDCTLayoutInfo& layout,
                void* dst);

}  // namespace da100
