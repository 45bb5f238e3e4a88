// One table of weights as the SIMD inverse transforms apply it: to a block in scan order, giving its columns.
#pragma once

#include <cstdint>

#include "dct/inverse/column_input.h"

namespace da100 {

// Apart from rounding, each value inside a transform is a weighted sum of the coefficients. So it is at most
// the length of its own vector of factors times that of the coefficients: the root of the sum of their
// squares. For the AC coefficients that measures the contrast within the block, which in most blocks of a
// picture is low enough for 16 bits.
enum class Contrast { kNone, kLow, kTooHigh };

class ColumnWeights {
 public:
  ColumnWeights() = default;

  // `table` is in natural order. The other two are for WeighNarrow: its products are `narrowScale` times
  // coefficient times weight, and their contrast is low up to `maxLength`, which is at most 12,000.
  explicit ColumnWeights(const Block<uint16_t>& table, int narrowScale = 0, int maxLength = 0);

  int WeighDC(const int16_t* scanned) const { return scanned[0] * dcWeight_; }

  // Coefficient times weight >> bits, for any block.
  template <size_t kColumns = kBlockSide>
  DA100_INLINE std::array<Lanes16, kColumns> WeighSaturating(const int16_t* scanned, int bits) const {
    std::array<Lanes16, kColumns> columns = GatherColumns<kColumns>(scanned);
    DA100_UNROLL
    for (size_t u = 0; u < kColumns; ++u) columns[u] = MulSaturating(columns[u], weights_[u], bits);
    return columns;
  }

  // The DC product is left 0. If the contrast is too high the products mean nothing.
  DA100_INLINE Contrast WeighNarrow(const int16_t* scanned, Line<Lanes16>& products) const {
    const Line<Lanes16> columns = GatherColumns(scanned);
    Lanes32 squares = 0;
    DA100_UNROLL
    for (int u = 0; u < kBlockSide; ++u) {
      const Lanes16 product = Max(Min(columns[u], limits_[u]), 0 - limits_[u]) * narrowFactors_[u];
      products[u] = product;
      squares = squares + _mm_madd_epi16(product.v, product.v);
    }
    const uint32_t quarterSquare = QuarterOfSum(squares);
    if (quarterSquare >= maxQuarterSquare_) return Contrast::kTooHigh;
    return quarterSquare ? Contrast::kLow : Contrast::kNone;
  }

 private:
  // Rounded up. The whole sum of four unsigned lanes might not fit.
  DA100_INLINE static uint32_t QuarterOfSum(Lanes32 lanes) {
    lanes = _mm_srli_epi32((lanes + 3).v, 2);
    lanes = lanes + Shuffle32<2, 3, 0, 1>(lanes.v);
    lanes = lanes + Shuffle32<1, 0, 3, 2>(lanes.v);
    return _mm_cvtsi128_si32(lanes.v);
  }

  Line<Lanes16> weights_{};
  Line<Lanes16> narrowFactors_{};
  // Coefficients are held to these either way, so that no product wraps. One that reaches its limit is too
  // long alone.
  Line<Lanes16> limits_{};
  uint32_t maxQuarterSquare_ = 0;
  int dcWeight_ = 0;
};

}  // namespace da100
