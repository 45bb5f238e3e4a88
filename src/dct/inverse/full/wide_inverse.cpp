#include "dct/inverse/full/wide_inverse.h"

#include "dct/inverse/coefficient_input.h"
#include "dct/inverse/full/full_passes.h"

namespace da100 {
namespace {

// MulRound15, whose whole product would overflow 32 bits. MulHigh of 4x keeps one bit of fraction, which is
// all that the rounding looks at.
template <bool kColumnPass>
struct Multiply {
  DA100_INLINE Lanes32 operator()(Lanes32 x, RoundedFactor factor) const {
    if (kColumnPass) x = ColumnPassOperand(x, factor);
    return PlusWholePart(RoundShift(MulHigh(x << 2, factor.Fraction()), 1), x, factor);
  }
};

// Each sum is rounded and shifted by finish(sum, n), and saturated to 16 bits.
template <bool kColumnPass, class Finish>
DA100_INLINE Line<Lanes16> Pass(Halves halves, Finish finish) {
  for (Line<Lanes32>& half : halves) {
    const auto sums = LeeInverse8<Lanes32>(half, kRoundedFactors, Multiply<kColumnPass>());
    DA100_UNROLL
    for (int n = 0; n < kBlockSide; ++n) half[n] = finish(sums[n], n);
  }
  Line<Lanes16> results;
  for (int n = 0; n < kBlockSide; ++n) results[n] = PackSaturating(halves[0][n], halves[1][n]);
  return results;
}

// MulRound15 of 16 times the orthonormal coefficients.
DA100_INLINE Halves Prescale(const Line<Lanes16>& units) {
  constexpr int kShift = 15 - 4;
  Halves halves;
  DA100_UNROLL
  for (int u = 0; u < kBlockSide; ++u) {
    const Lanes16 factors = ByFrequency(PrescaleFactor(u, 0), PrescaleFactor(u, 1));
    halves[0][u] = RoundShift(PairLow(units[u], 0).Dot(PairLow(factors, factors)), kShift);
    halves[1][u] = RoundShift(PairHigh(units[u], 0).Dot(PairHigh(factors, factors)), kShift);
  }
  return halves;
}

}  // namespace

Line<Lanes16> TransformWide(const int16_t* scanned, const ColumnWeights& weights) {
  const Line<Lanes16> columns = Pass<false>(Prescale(weights.WeighSaturating(scanned, kWeightShift)),
                                            [](Lanes32 sum, int) { return RoundShift(sum, 1); });
  return Pass<true>(Widen(ToRows(columns)),
                    [](Lanes32 sum, int y) { return (sum + LineRounding(y)) >> kColumnPassShift; });
}

}  // namespace da100
