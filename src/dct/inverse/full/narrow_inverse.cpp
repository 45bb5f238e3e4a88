#include "dct/inverse/full/narrow_inverse.h"

#include "dct/inverse/column_input.h"
#include "dct/inverse/full/full_passes.h"

namespace da100 {
namespace {

// A vector of each of two blocks, whose lanes hold their value plus `bias`, modulo 2^16. The bias is always a
// constant, so keeping track of it costs nothing, and it is put right only where that matters.
struct Biased {
  template <class Step>
  DA100_INLINE Biased Map(Step step, Lanes16 resultBias) const {
    return {step(first), step(second), resultBias};
  }

  DA100_INLINE Biased WithBias(Lanes16 wanted) const {
    return {first + (wanted - bias), second + (wanted - bias), wanted};
  }

  Lanes16 first, second;
  Lanes16 bias;
};

DA100_INLINE Biased operator+(Biased a, Biased b) {
  return {a.first + b.first, a.second + b.second, a.bias + b.bias};
}
DA100_INLINE Biased operator-(Biased a, Biased b) {
  return {a.first - b.first, a.second - b.second, a.bias - b.bias};
}

// The bias must have none of the bits that go.
DA100_INLINE Biased operator&(Biased a, int mask) { return {a.first & mask, a.second & mask, a.bias}; }

// SSE2 has no rounding multiplication, but floor((x + bias) * factor / 2^15) is the rounded product plus a
// constant if bias * factor is an odd multiple of 2^14. The bias also makes x unsigned; this is the one
// nearest to 2^15.
constexpr int RoundingBias(int factor) { return kFactorOne - kFactorOne / 2 / (factor & -factor); }
constexpr int ProductBias(int factor) { return RoundingBias(factor) * factor / kFactorOne; }

// For a factor below one and |x| <= RoundingBias(factor). The lanes of the prescaled frequencies may have a
// factor of their own.
DA100_INLINE Biased MulRound15(Biased x, int prescaled, int other) {
  const Lanes16 factors = ByFrequency(2 * prescaled, 2 * other);
  return x.WithBias(ByFrequency(RoundingBias(prescaled), RoundingBias(other)))
      .Map([=](Lanes16 lanes) { return MulHighUnsigned(lanes, factors); },
           ByFrequency(ProductBias(prescaled), ProductBias(other)));
}

// For a factor f between one half and one, and any x with a bias of 2^15. f x is the mean of x and (2f - 1)
// x, and PAVGW rounds it as MulRound15 does. The bias comes out times f, which is `factor`.
DA100_INLINE Biased MulRound15Large(Biased x, int factor) {
  const Lanes16 excess = 4 * factor - 2 * kFactorOne;
  return x.Map([=](Lanes16 lanes) { return Average(lanes, MulHighUnsigned(lanes, excess)); }, factor);
}

template <bool kColumnPass>
struct Multiply {
  DA100_INLINE Biased operator()(Biased x, RoundedFactor factor) const {
    if (factor.large) {
      x = x.WithBias(kFactorOne);
      return MulRound15Large(kColumnPass ? ColumnPassOperand(x, factor) : x, factor.value);
    }
    return PlusWholePart(MulRound15(x, factor.Fraction(), factor.Fraction()), x, factor);
  }
};

DA100_INLINE void RowPass(NarrowBlock& first, NarrowBlock& second) {
  Line<Biased> columns;
  DA100_UNROLL
  for (int u = 0; u < kBlockSide; ++u) {
    // The wide path drops the fraction of a weighted coefficient too.
    const Biased wholeUnits = Biased{first.values[u], second.values[u], 0} & -NarrowBlock::kScale;
    columns[u] = MulRound15(wholeUnits, PrescaleFactor(u, 0), PrescaleFactor(u, 1));
  }
  const auto sums = LeeInverse8<Biased>(columns, kRoundedFactors, Multiply<false>());
  DA100_UNROLL
  for (int x = 0; x < kBlockSide; ++x) {
    const Biased roundedUp = sums[x].WithBias(1);
    first.values[x] = roundedUp.first >> 1;
    second.values[x] = roundedUp.second >> 1;
  }
}

// What the mid level and the DC coefficient add to the sums of the column pass. The DC coefficient passes
// through no product but its prescale of one half, so leaving it out until here changes no rounding.
DA100_INLINE Lanes16 Level(int dc) { return (kMidSample << kColumnPassShift) + 4 * dc; }

// At the scale of the sums the largest sample is the largest 16-bit value, so saturation clamps from above.
DA100_INLINE void StoreLine(Lanes16 sums, Lanes16 level, int y, const SampleTarget& target) {
  target.StoreLine(y, Max(AddSaturating(sums, level + LineRounding(y)), 0) >> kColumnPassShift);
}

DA100_INLINE void ColumnPass(const NarrowBlock& first, const NarrowBlock& second) {
  const Line<Lanes16> firstRows = ToRows(first.values), secondRows = ToRows(second.values);
  Line<Biased> rows;
  DA100_UNROLL
  for (int v = 0; v < kBlockSide; ++v) rows[v] = {firstRows[v], secondRows[v], 0};
  const auto sums = LeeInverse8<Biased>(rows, kRoundedFactors, Multiply<true>());

  const SampleTarget firstTarget = first.target, secondTarget = second.target;
  const Lanes16 firstLevel = Level(first.dc), secondLevel = Level(second.dc);
  DA100_UNROLL
  for (int y = 0; y < kBlockSide; ++y) {
    const Biased line = sums[y].WithBias(0);
    StoreLine(line.first, firstLevel, y, firstTarget);
    StoreLine(line.second, secondLevel, y, secondTarget);
  }
}

}  // namespace

void TransformNarrow(NarrowBlock* blocks, int count) {
  if (count % 2) blocks[count] = blocks[count - 1];
  for (int k = 0; k < count; k += 2) RowPass(blocks[k], blocks[k + 1]);
  for (int k = 0; k < count; k += 2) ColumnPass(blocks[k], blocks[k + 1]);
}

void TransformFlat(int dc, SampleTarget target) {
  DA100_UNROLL
  for (int y = 0; y < kBlockSide; ++y) StoreLine(0, Level(dc), y, target);
}

}  // namespace da100
