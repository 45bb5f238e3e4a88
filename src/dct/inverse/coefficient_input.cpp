/*
 * Reduces each input mode to one weight table per component, in natural order, and a pointer to
 * the order in which coefficients arrive; Weigh and Rescan read blocks through that pointer.
 */
#include "dct/inverse/coefficient_input.h"

namespace da100 {

CoefficientInput::CoefficientInput(const DCTInitParams& params, const CoefficientOrder& weightOrder) {
  constexpr uint16_t kUnitWeight = 1 << kWeightShift;
  if (params.inputMode == DCTInputMode::kWeighted) {
    luma_ = FromOrder(weightOrder, params.lumaWeights);
    chroma_ = FromOrder(weightOrder, params.chromaWeights);
  } else if (params.inputMode == DCTInputMode::kUnweighted) {
    order_ = params.naturalOrder ? &kNaturalOrder : &kBitReverse64;
    scanned_ = false;
    // Plain coefficients get weight 8, so that 5 becomes 40, on the same scale as weighted input.
    luma_.fill(kUnitWeight);
    chroma_.fill(kUnitWeight);
  }
}

Block<Exact> CoefficientInput::Weigh(const int16_t* block, uint8_t blockType) const {
  const Block<uint16_t>& weights = Weights(blockType);
  Block<Exact> weighted;
  for (int p = 0; p < kBlockSize; ++p) weighted[p] = Exact{block[(*order_)[p]]} * weights[p];
  return weighted;
}

const int16_t* CoefficientInput::Rescan(const int16_t* block, Block<int16_t>& scratch) const {
  scratch = ToOrder(kZigZagScan, FromOrder(*order_, block));
  return scratch.data();
}

}  // namespace da100
