/*
 * Sends each block down the cheapest path that can hold it. StartBlock weighs a block and stores
 * it at once if it is flat or needs 32-bit lanes. The others collect in a batch of at most one
 * macroblock, which TransformNarrow finishes in pairs. Prepare has to fill the weight tables
 * before any of this.
 */
#include "dct/inverse/full/inverse_full_sse2.h"

#include <algorithm>
#include <cstdlib>

#include "dct/inverse/full/wide_inverse.h"

namespace da100 {
namespace {

void StoreWide(const Line<Lanes16>& lines, DCTOutputMode mode, SampleTarget target) {
  const bool isSigned = mode != DCTOutputMode::kSamples;
  // The target is a copy, so clearing its shift affects this block only.
  if (isSigned) target.shift = 0;
  for (int y = 0; y < kBlockSide; ++y) {
    target.StoreLine(y, isSigned ? lines[y] : Clamp16((lines[y] + kMidSample).v, 0, kMaxSample));
  }
}

}  // namespace

void COptIDCT_10Bit_FullRes_IEEE::Prepare() {
  constexpr int kNarrowScale = NarrowBlock::kScale >> kWeightShift;
  input_ = CoefficientInput(params_, kZigZagScan);
  luma_ = ColumnWeights(input_.Weights(kBlockLuma), kNarrowScale, NarrowBlock::kMaxLength);
  chroma_ = ColumnWeights(input_.Weights(kBlockCb), kNarrowScale, NarrowBlock::kMaxLength);
}

// Finishes a flat block, or one that needs the wide path. Any other it leaves in `narrow`, and answers true.
DA100_INLINE bool COptIDCT_10Bit_FullRes_IEEE::StartBlock(const int16_t* block, const ColumnWeights& weights,
                                                          NarrowBlock& narrow) const {
  Block<int16_t> scratch;
  const int16_t* const scanned = input_.InScanOrder(block, scratch);
  // Drops the fraction as the wide path does: 807 >> 3 is 100.
  narrow.dc = weights.WeighDC(scanned) >> kWeightShift;
  const Contrast contrast = weights.WeighNarrow(scanned, narrow.values);

  // The narrow path clamps to the sample range, so signed output has to go wide, as does a DC too
  // large for 16 bits or a contrast that leaves the products meaningless.
  if (contrast == Contrast::kTooHigh || std::abs(narrow.dc) > NarrowBlock::kMaxDC ||
      params_.outputMode != DCTOutputMode::kSamples) [[unlikely]] {
    StoreWide(TransformWide(scanned, weights), params_.outputMode, narrow.target);
    return false;
  }
  if (contrast == Contrast::kNone) TransformFlat(narrow.dc, narrow.target);
  return contrast == Contrast::kLow;
}

StageStatus COptIDCT_10Bit_FullRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                   const uint8_t* blockTypes, const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;

  const int typePeriod = BlockTypePeriod(params_);
  for (int k = 0; k < blocks;) {
    NarrowBlock narrow[kBlocksPerMacroblock];
    int waiting = 0;
    for (const int end = std::min<int>(k + kBlocksPerMacroblock, blocks); k < end; ++k) {
      const uint8_t type = blockTypes[k < typePeriod ? k : k % typePeriod];
      narrow[waiting].target = SampleTarget(params_, dst, PlaceFullBlock(params_, layout, k, type));
      const ColumnWeights& weights = type == kBlockLuma ? luma_ : chroma_;
      // A block already stored leaves its slot to the next one, so the waiting blocks stay
      // contiguous from slot 0.
      if (StartBlock(coeffs + k * kBlockSize, weights, narrow[waiting])) ++waiting;
    }
    TransformNarrow(narrow, waiting);
  }
  return kStageOk;
}

}  // namespace da100
