/*
 * Transforms 8-bit samples block by block. Transform picks the kernel that SetMode chose, and the
 * kernel calls ForwardByLee or ForwardByRotations, then puts the natural-order result into its
 * class's output order. Quantising, where it applies, comes last.
 */
#include "dct/dormant/forward8.h"

#include <algorithm>
#include <cmath>

#include "dct/dormant/forward8_kernels.h"
#include "dct/inverse_dct.h"

namespace da100 {
namespace {

// For example, u = 2 and v = 1 go to 8 * 2 + 4 = 20, since 001 reversed is 100.
constexpr CoefficientOrder kTransposedBitReversed =
    MakeOrder([](int u, int v) { return kBlockSide * u + BitReverse3(v); });

// To the nearest integer, ties to even.
int16_t Quantize(int16_t coeff, float divisor) {
  // A zero divisor gives -32768 even for a positive coefficient, which the clamp below would make
  // 32767.
  if (divisor == 0) return INT16_MIN;
  // In the default rounding mode 5 / 2 gives 2 and 7 / 2 gives 4. The clamp precedes the cast,
  // which is undefined for values out of range.
  return static_cast<int16_t>(std::nearbyint(std::fmin(std::fmax(coeff / divisor, INT16_MIN), INT16_MAX)));
}

}  // namespace

StageStatus ForwardDCT8Bit::Transform(const int16_t* src, int16_t* dst, uint16_t rows, void* reserved1,
                                      void* reserved2) {
  if (CheckCall(src, dst) != kStageOk) return kStageOk;

  const Quantizers quantizers = {static_cast<const uint8_t*>(reserved1),
                                 static_cast<const float* const*>(reserved2)};
  // The remainder is the block's column, so each row reads the same block types from their start.
  for (size_t k = 0; k < BlockCount(rows); ++k, src += kBlockSize, dst += kBlockSize) {
    std::ranges::copy(rotations_ ? RotationKernel(src) : LeeKernel(src, k % blocksPerRow_, quantizers), dst);
  }
  return kStageOk;
}

StageStatus ForwardDCT8Bit::SetMode(int32_t mode) {
  rotations_ = mode == kRotationMode;
  return kStageOk;
}

Block<int16_t> CBaseFDCT_8Bit_FullRes_IEEE::LeeKernel(const int16_t* samples, size_t,
                                                      const Quantizers&) const {
  return ToOrder(zigZagOutput_ ? kZigZagScan : kTransposedBitReversed, ForwardByLee(samples));
}

Block<int16_t> CBaseFDCT_8Bit_FullRes_IEEE::RotationKernel(const int16_t* samples) const {
  return ToOrder(zigZagOutput_ ? kZigZagScan : kNaturalOrder, ForwardByRotations(samples));
}

Block<int16_t> COptFDCT_8Bit_FullRes_IEEE::LeeKernel(const int16_t* samples, size_t column,
                                                     const Quantizers& quantizers) const {
  // Reordered before the division, because the divisors are in scan order too.
  Block<int16_t> coeffs = ToOrder(kZigZagScan, ForwardByLee(samples));
  if (zigZagOutput_ || !quantizers.blockTypes || !quantizers.tables) return coeffs;

  const float* const divisors = quantizers.tables[quantizers.blockTypes[column] == kBlockLuma ? 0 : 1];
  std::transform(coeffs.begin(), coeffs.end(), divisors, coeffs.begin(), Quantize);
  return coeffs;
}

Block<int16_t> COptFDCT_8Bit_FullRes_IEEE::RotationKernel(const int16_t* samples) const {
  return ToOrder(kZigZagScan, ForwardByRotations(samples));
}

}  // namespace da100
