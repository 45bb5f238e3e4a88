#include "dct/wide_inverse.h"

#include "dct/coefficient_input.h"
#include "dct/full_passes.h"

namespace da100 {
namespace {

// The product would overflow 32 bits, so the low 15 bits of x and the rest are multiplied apart.
template <bool kColumnPass>
struct Multiply {
  DA100_INLINE Lanes32 operator()(Lanes32 x, RoundedFactor factor) const {
    if (kColumnPass) x = ColumnPassOperand(x, factor);
    const Lanes32 upper = LanePairs{(x >> 15).v}.Dot(factor.Fraction(), 0);
    const Lanes32 lower = LanePairs{(x & (kFactorOne - 1)).v}.Dot(factor.Fraction(), 0);
    return PlusWholePart(upper + RoundShift(lower, 15), x, factor);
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

// From orthonormal coefficients to the row pass's scale, 16 times that, of which the products are 2^11 times.
DA100_INLINE Halves Prescale(const Line<Lanes16>& units) {
  constexpr int kShift = 11;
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
  const Line<Lanes16> columns =
      Pass<false>(Prescale(weights.WeighSaturating(scanned, kWeightShift)), [](Lanes32 sum, int) { return RoundShift(sum, 1); });
  return Pass<true>(Widen(ToRows(columns)),
                    [](Lanes32 sum, int y) { return (sum + LineRounding(y)) >> kColumnPassShift; });
}

}  // namespace da100
