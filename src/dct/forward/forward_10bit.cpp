/*
 * Runs the forward passes over each block, rows and then columns, and on request brings the result
 * into scan order at the orthonormal scale.
 */
#include "dct/forward/forward_10bit.h"

#include "dct/forward/forward_passes.h"

namespace da100 {

StageStatus ForwardDCT10Bit::Transform(const int16_t* src, int16_t* dst, uint16_t rows, void*, void*) {
  if (const StageStatus status = CheckCall(src, dst); status != kStageOk) return status;

  const size_t blocks = BlockCount(rows);
  TransformBlocks(src, dst, blocks);
  if (!zigZagOutput_) return kStageOk;

  for (int16_t* block = dst; block != dst + blocks * kBlockSize; block += kBlockSize) {
    // The copy is needed because the scan order is written over the same block.
    const Block<int16_t> natural = FromOrder(kNaturalOrder, block);
    for (int p = 0; p < kBlockSize; ++p) block[kZigZagScan[p]] = Low16(natural[p] >> kNaturalOrderShift);
  }
  return kStageOk;
}

void CBaseFDCT_10Bit_FullRes_IEEE::TransformBlocks(const int16_t* src, int16_t* dst, size_t blocks) const {
  for (; blocks > 0; --blocks, src += kBlockSize, dst += kBlockSize) {
    const Block<Exact> rows = ForwardRows(src);
    for (int u = 0; u < kBlockSide; ++u) {
      const Folded<Exact> column = Fold(ColumnOf(rows, u));
      const Line<Exact> coeffs =
          IsOverscaled(u) ? ForwardColumnPass<true>(column) : ForwardColumnPass<false>(column);
      // A block full of -512 has a first coefficient of -4096, which the shift makes -32768, the
      // lowest value that fits.
      for (int v = 0; v < kBlockSide; ++v) dst[kBlockSide * v + u] = Low16(coeffs[v] << kNaturalOrderShift);
    }
  }
}

}  // namespace da100
