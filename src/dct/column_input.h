// How the SIMD inverse transforms read a block: a vector for each horizontal frequency u, with the vertical
// frequencies in its lanes.
#pragma once

#include <cstdint>

#include "dct/lanes.h"
#include "dct/scan_order.h"

namespace da100 {

DA100_INLINE Lanes16 GatherColumn(const int16_t* scanned, int u) {
  const auto at = [=](int v) { return scanned[kZigZagScan[kBlockSide * v + u]]; };
  __m128i column = _mm_cvtsi32_si128(at(0));
  column = _mm_insert_epi16(column, at(1), 1);
  column = _mm_insert_epi16(column, at(2), 2);
  column = _mm_insert_epi16(column, at(3), 3);
  column = _mm_insert_epi16(column, at(4), 4);
  column = _mm_insert_epi16(column, at(5), 5);
  column = _mm_insert_epi16(column, at(6), 6);
  return _mm_insert_epi16(column, at(7), 7);
}

// One value for the lanes of the prescaled frequencies, 0 and 4, and one for the rest.
DA100_INLINE Lanes16 ByFrequency(int prescaled, int other) {
  const int16_t a = Low16(prescaled), b = Low16(other);
  return _mm_setr_epi16(a, b, b, b, a, b, b, b);
}

// A table in natural order, as columns.
Line<Lanes16> ToColumns(const Block<uint16_t>& table);

// Weights the AC coefficients of a block, and tells whether a transform can run on them in 16 bits.
//
// Apart from rounding, each value inside a transform is a weighted sum of the coefficients. So it is at most
// the length of its vector of weights times the length (the root of the sum of the squares) of the
// coefficients'. The latter measures the contrast within a block, and in most blocks of a picture that is
// low.
class NarrowWeights {
 public:
  NarrowWeights() = default;

  // Products are `scale` times coefficient times weight, and fit while their length is below `maxLength`,
  // which is at most 12,000.
  NarrowWeights(const Block<uint16_t>& weights, int scale, int maxLength);

  // The DC product is left 0. If the answer is false the products mean nothing.
  DA100_INLINE bool Weigh(const int16_t* scanned, Line<Lanes16>& products) const {
    Lanes32 squares = 0;
    DA100_UNROLL
    for (int u = 0; u < kBlockSide; ++u) {
      products[u] = Max(Min(GatherColumn(scanned, u), highest_[u]), lowest_[u]) * factors_[u];
      squares = squares + _mm_madd_epi16(products[u].v, products[u].v);
    }
    return QuarterOfSum(squares) < maxQuarterSquare_;
  }

 private:
  // The whole sum of four unsigned lanes might not fit.
  DA100_INLINE static uint32_t QuarterOfSum(Lanes32 lanes) {
    lanes = _mm_srli_epi32(lanes.v, 2);
    lanes = lanes + _mm_shuffle_epi32(lanes.v, _MM_SHUFFLE(1, 0, 3, 2));
    lanes = lanes + _mm_shuffle_epi32(lanes.v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_cvtsi128_si32(lanes.v);
  }

  Line<Lanes16> factors_{};
  // Coefficients are held to these, so that no product wraps. One that reaches its limit is too long by
  // itself.
  Line<Lanes16> lowest_{};
  Line<Lanes16> highest_{};
  uint32_t maxQuarterSquare_ = 0;
};

}  // namespace da100
