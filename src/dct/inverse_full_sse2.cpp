// A block takes one of two paths with the same result: the narrow one, in 16-bit lanes, when its contrast is
// low enough for that, and otherwise the wide one, in 32-bit lanes.
#include "dct/inverse_full_sse2.h"

#include <cstdlib>

#include "dct/full_output.h"
#include "dct/full_passes.h"

namespace da100 {
namespace {

constexpr int kOne = 1 << 15;  // as a factor

// Weighted coefficients are cut to whole units of the orthonormal scale.
constexpr int kWeightShift = 3;
constexpr int kRowPassScale = 16;

// Where the rows of a block go, and how their samples are scaled.
struct Target {
  DA100_INLINE void StoreRow(int y, Lanes16 row) const { Store(samples + place.Row(y, kBlockSide), row.v); }

  int16_t* samples;
  BlockPlace place;
  int shift;
};

// ---- The narrow path ----

// The largest operand, that of s(1), is 2.78 times the length of the row pass's input; the largest that is
// not marked large, twice that length. The margin is for rounding.
constexpr int kMaxNarrowLength = 11600;

// The DC coefficient only shifts the level of a block, and is added last. This much of it fits beside the mid
// level.
constexpr int kMaxNarrowDC = 4090;

// SSE2 has no rounding multiplication, but floor((x + bias) * factor / 2^15) is the rounded product plus a
// constant if bias * factor is an odd multiple of 2^14. The bias also makes x unsigned; this is the one
// nearest to 2^15.
constexpr int RoundingBias(int factor) { return kOne - kOne / 2 / (factor & -factor); }
constexpr int RoundingExcess(int factor) { return RoundingBias(factor) * factor / kOne; }

// MulRound15 for a factor below one and |x| <= RoundingBias(factor). The lanes of the prescaled frequencies
// may have a factor of their own.
DA100_INLINE Lanes16 MulRound15(Lanes16 x, int prescaled, int other) {
  const Lanes16 biased = x + ByFrequency(RoundingBias(prescaled), RoundingBias(other));
  return MulHighUnsigned(biased, ByFrequency(2 * prescaled, 2 * other)) -
         ByFrequency(RoundingExcess(prescaled), RoundingExcess(other));
}

// MulRound15 for a factor between one half and one, and any x: the mean of x and (2 * factor - 1) * x.
DA100_INLINE Lanes16 MulRound15Large(Lanes16 x, int factor) {
  const Lanes16 biased = x + kOne;
  return Average(biased, MulHighUnsigned(biased, 4 * factor - 2 * kOne)) - factor;
}

template <class Lanes>
DA100_INLINE Lanes PlusWholePart(Lanes product, Lanes x, int factor) {
  for (; factor > kOne; factor -= kOne) product = product + x;
  return product;
}

DA100_INLINE Lanes16 Multiply(Lanes16 x, RoundedFactor factor) {
  if (factor.large) return MulRound15Large(x, factor.value);
  return PlusWholePart(MulRound15(x, factor.value % kOne, factor.value % kOne), x, factor.value);
}

// ---- The wide path ----

// The product would overflow 32 bits, so the upper and the lower 15 bits of x are multiplied apart.
DA100_INLINE Lanes32 Multiply(Lanes32 x, RoundedFactor factor) {
  const int fraction = factor.value % kOne;
  const Lanes32 upper = LanePairs{(x >> 15).v}.Dot(fraction, 0);
  const Lanes32 lower = LanePairs{(x & (kOne - 1)).v}.Dot(fraction, 0);
  return PlusWholePart(upper + RoundShift(lower, 15), x, factor.value);
}

// ---- The passes of both ----

struct RowMultiply {
  template <class Lanes>
  DA100_INLINE Lanes operator()(Lanes x, RoundedFactor factor) const {
    return Multiply(x, factor);
  }
};

struct ColumnMultiply {
  template <class Lanes>
  DA100_INLINE Lanes operator()(Lanes x, RoundedFactor factor) const {
    return Multiply(ColumnPassOperand(x, factor), factor);
  }
};

template <class Lanes>
DA100_INLINE Line<Lanes> RowPass(Line<Lanes> x) {
  x[0] = x[0] + 1;  // reaches every sum, and rounds its halving
  const auto sums = LeeInverse8<Lanes>(x, kRoundedFactors, RowMultiply());
  DA100_UNROLL
  for (int n = 0; n < kBlockSide; ++n) x[n] = sums[n] >> 1;
  return x;
}

template <class Lanes>
DA100_INLINE LeeResult<Lanes> ColumnPass(const Line<Lanes>& x) {
  return LeeInverse8<Lanes>(x, kRoundedFactors, ColumnMultiply());
}

// `products` are twice the weighted AC coefficients; `dc` is at the orthonormal scale.
DA100_INLINE void TransformNarrow(Line<Lanes16> products, int dc, const Target& target) {
  DA100_UNROLL
  for (int u = 0; u < kBlockSide; ++u) {
    products[u] = MulRound15(products[u] & -kRowPassScale, PrescaleFactor(u, 0), PrescaleFactor(u, 1));
  }
  const auto sums = ColumnPass(Transpose(RowPass(products)));

  // At this scale the largest sample is the largest 16-bit value, so saturation clamps from above.
  const Lanes16 level = (kMidSample << kColumnPassShift) + 4 * dc;
  DA100_UNROLL
  for (int y = 0; y < kBlockSide; ++y) {
    const Lanes16 samples = Max(AddSaturating(sums[y], level + LineRounding(y)), 0) >> kColumnPassShift;
    target.StoreRow(y, samples << target.shift);
  }
}

// The signed samples of any block, not yet clamped.
Line<Lanes16> TransformWide(const int16_t* scanned, const Line<Lanes16>& weights) {
  Line<Lanes32> halves[2];  // lanes 0 to 3, and 4 to 7
  DA100_UNROLL
  for (int u = 0; u < kBlockSide; ++u) {
    const Lanes16 units = MulSaturating(GatherColumn(scanned, u), weights[u], kWeightShift);
    const LanePairs prescale = PairLow(ByFrequency(PrescaleFactor(u, 0), PrescaleFactor(u, 1)), 1024);
    halves[0][u] = PairLow(units, 1).Dot(prescale) >> 11;
    halves[1][u] = PairHigh(units, 1).Dot(prescale) >> 11;
  }
  for (Line<Lanes32>& half : halves) half = RowPass(half);

  Line<Lanes16> rows;
  for (int x = 0; x < kBlockSide; ++x) rows[x] = PackSaturating(halves[0][x], halves[1][x]);
  rows = Transpose(rows);
  for (int v = 0; v < kBlockSide; ++v) {
    halves[0][v] = Lanes32(PairLow(rows[v], rows[v]).v) >> 16;
    halves[1][v] = Lanes32(PairHigh(rows[v], rows[v]).v) >> 16;
  }

  for (Line<Lanes32>& half : halves) {
    const auto sums = ColumnPass(half);
    DA100_UNROLL
    for (int y = 0; y < kBlockSide; ++y) half[y] = (sums[y] + LineRounding(y)) >> kColumnPassShift;
  }
  for (int y = 0; y < kBlockSide; ++y) rows[y] = PackSaturating(halves[0][y], halves[1][y]);
  return rows;
}

void StoreWide(const Line<Lanes16>& rows, DCTOutputMode mode, const Target& target) {
  for (int y = 0; y < kBlockSide; ++y) {
    const Lanes16 samples = Clamp16((rows[y] + kMidSample).v, 0, kMaxSample);
    target.StoreRow(y, mode == DCTOutputMode::kSamples ? samples << target.shift : rows[y]);
  }
}

}  // namespace

COptIDCT_10Bit_FullRes_IEEE::Weights::Weights(const Block<uint16_t>& table)
    : columns(ToColumns(table)),
      narrow(table, kRowPassScale >> kWeightShift, kMaxNarrowLength),
      dc(table[0]) {}

void COptIDCT_10Bit_FullRes_IEEE::Prepare() {
  input_ = CoefficientInput(params_, kZigZagScan);
  luma_ = Weights(input_.Weights(kBlockLuma));
  chroma_ = Weights(input_.Weights(kBlockCb));
}

StageStatus COptIDCT_10Bit_FullRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                   const uint8_t* blockTypes, const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;

  const int typePeriod = BlockTypePeriod(params_);
  for (int k = 0; k < blocks; ++k) {
    const uint8_t type = blockTypes[k < typePeriod ? k : k % typePeriod];
    const Weights& weights = type == kBlockLuma ? luma_ : chroma_;
    const Target target = {static_cast<int16_t*>(dst), PlaceFullBlock(params_, layout, k, type),
                           params_.directPlanes ? 0 : kBlockOutputShift};

    Block<int16_t> scratch;
    const int16_t* const scanned = input_.InScanOrder(coeffs + k * kBlockSize, scratch);
    const int dc = scanned[0] * weights.dc >> kWeightShift;
    Line<Lanes16> products;
    if (weights.narrow.Weigh(scanned, products) && std::abs(dc) <= kMaxNarrowDC &&
        params_.outputMode == DCTOutputMode::kSamples) [[likely]] {
      TransformNarrow(products, dc, target);
    } else {
      StoreWide(TransformWide(scanned, weights.columns), params_.outputMode, target);
    }
  }
  return kStageOk;
}

}  // namespace da100
