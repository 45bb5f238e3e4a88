/*
 * Prepares coefficients for the 8-bit inverse passes, with wrapping products in one routine and
 * saturating ones in the other.
 */
#include "dct/dormant/inverse8_common.h"

#include "dct/inverse_dct.h"

namespace da100 {
namespace {

const uint16_t* WeightsOf(const DCTInitParams& params, uint8_t blockType) {
  return blockType == kBlockLuma ? params.lumaWeights : params.chromaWeights;
}

}  // namespace

Block<Exact> ReadCoefficients8(const DCTInitParams& params, const int16_t* block, uint8_t blockType) {
  Block<Exact> coeffs{};
  for (int p = 0; p < kBlockSize; ++p) {
    if (params.inputMode == DCTInputMode::kWeighted) {
      coeffs[p] = Low16(block[p] * WeightsOf(params, blockType)[p]);
    } else if (params.inputMode == DCTInputMode::kUnweighted) {
      coeffs[p] = block[params.naturalOrder ? p : kBitReverse64[p]];
    }
    // The shift comes after the wrap and works on 64 bits, so it loses nothing.
    coeffs[p] <<= kCoefficientShift8;
  }
  return coeffs;
}

Block<int16_t> WeighSaturating(const DCTInitParams& params, const int16_t* block, uint8_t blockType) {
  const uint16_t* const weights = WeightsOf(params, blockType);
  Block<int16_t> weighted;
  // 300 times a weight of 200 is 60000, which becomes 32767 here but -5536 in ReadCoefficients8.
  // Weights above 32767 count as negative.
  for (int i = 0; i < kBlockSize; ++i) weighted[i] = Saturate16(block[i] * Low16(weights[i]));
  return weighted;
}

}  // namespace da100
