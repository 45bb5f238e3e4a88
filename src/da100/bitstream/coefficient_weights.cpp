/*
 * Computes at compile time the weights for both directions of the transform. Two pairs of tables
 * are the source: InBothOrders gives the inverse side each pair in natural and in scan order, and
 * Reciprocals gives the encoder rounded fixed-point inverses. A change to a source table therefore
 * reaches both sides.
 */
#include "da100/bitstream/coefficient_weights.h"

#include <algorithm>

#include "dct/scan_order.h"

namespace da100 {
namespace {

// clang-format off
constexpr BlockWeights kWeights1080 = {
    {
        128,  16,  17,  18,  18,  19,  42,  44,
         16,  17,  18,  18,  19,  38,  43,  45,
         17,  18,  19,  19,  40,  41,  45,  48,
         18,  18,  19,  40,  41,  42,  46,  49,
         18,  19,  40,  41,  42,  43,  48, 101,
         19,  38,  41,  42,  43,  44,  98, 104,
         42,  43,  45,  46,  48,  98, 109, 116,
         44,  45,  48,  49, 101, 104, 116, 123,
    },
    {
        128,  16,  17,  25,  26,  26,  42,  44,
         16,  17,  25,  25,  26,  38,  43,  91,
         17,  25,  26,  27,  40,  41,  91,  96,
         25,  25,  27,  40,  41,  84,  93, 197,
         26,  26,  40,  41,  84,  86, 191, 203,
         26,  38,  41,  84,  86, 177, 197, 209,
         42,  43,  91,  93, 191, 197, 219, 232,
         44,  91,  96, 197, 203, 209, 232, 246,
    },
};

// The 192 in row 4 of the chroma weights has no mirror image. Stored frames depend on it.
constexpr BlockWeights kWeights720 = {
    {
        128,  16,  17,  18,  18,  19,  42,  44,
         16,  17,  18,  18,  19,  38,  43,  68,
         17,  18,  19,  19,  40,  41,  68,  96,
         18,  18,  19,  40,  41,  63,  92,  98,
         18,  19,  40,  41,  63,  86,  96, 202,
         19,  38,  41,  63,  86,  88, 196, 208,
         42,  43,  68,  92,  96, 196, 218, 232,
         44,  68,  96,  98, 202, 208, 232, 246,
    },
    {
        128,  24,  26,  36,  36,  38,  84,  88,
         24,  26,  36,  36,  38,  76,  86, 182,
         26,  36,  38,  38,  80,  82, 182, 192,
         36,  36,  38,  80,  82, 168, 186, 394,
         36,  38,  80,  82, 168, 192, 382, 406,
         38,  76,  82, 168, 172, 354, 394, 418,
         84,  86, 182, 186, 382, 394, 438, 464,
         88, 182, 192, 394, 406, 418, 464, 492,
    },
};
// clang-format on

constexpr InverseWeights InBothOrders(const BlockWeights& natural) {
  // Scan order only rearranges the same weights, so the plain and the SIMD transforms multiply a
  // given frequency alike.
  return {natural, {ToOrder(kZigZagScan, natural.luma), ToOrder(kZigZagScan, natural.chroma)}};
}

constexpr BlockWeights Reciprocals(BlockWeights weights) {
  for (auto* table : {&weights.luma, &weights.chroma}) {
    for (uint16_t& weight : *table) {
      // Adding half the weight rounds to the nearest: 17 gives 61681, where plain division would
      // give 61680. A weight of 16 gives 65536, one more than 16 bits hold, and is capped at
      // 65535. Smaller weights would hit the same cap, so 16 is the least that keeps its
      // proportion.
      weight = std::min<int>(((1 << kForwardWeightShift) + weight / 2) / weight, kFullWeight);
    }
  }
  return weights;
}

}  // namespace

constexpr InverseWeights kIDCTWeights2400 = InBothOrders(kWeights1080);
constexpr InverseWeights kIDCTWeights720 = InBothOrders(kWeights720);
// Built from the same tables as the inverse weights but kept in natural order alone, so a
// coefficient in scan order needs its row and column first.
constexpr BlockWeights kForwardWeights1080 = Reciprocals(kWeights1080);
constexpr BlockWeights kForwardWeights720 = Reciprocals(kWeights720);

}  // namespace da100
