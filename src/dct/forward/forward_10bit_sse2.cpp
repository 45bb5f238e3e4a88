#include "dct/forward/forward_10bit.h"
#include "dct/forward/forward_passes.h"

namespace da100 {
namespace {

// The row pass is linear, so the columns can be folded before it, while they are 16 bits wide. The result has
// a vector for each x, with the four sums of that column and then its four differences.
DA100_INLINE Line<Lanes16> LoadFoldedColumns(const int16_t* samples) {
  Line<Lanes16> rows;
  DA100_UNROLL
  for (int y = 0; y < kBlockSide; ++y) rows[y] = Load(samples + kBlockSide * y);
  const auto [s, d] = Fold(rows);
  return Transpose({s[0], s[1], s[2], s[3], d[0], d[1], d[2], d[3]});
}

// The column pass of four horizontal frequencies, one in each lane.
template <int kU0, int kU1, int kU2, int kU3>
DA100_INLINE Line<Lanes32> TransformColumns(const Line<Lanes32>& sums, const Line<Lanes32>& differences) {
  return ForwardColumnPass<IsOverscaled(kU0)>(
      Folded<Lanes32>{Transpose(sums[kU0], sums[kU1], sums[kU2], sums[kU3]),
                      Transpose(differences[kU0], differences[kU1], differences[kU2], differences[kU3])});
}

// From frequencies 0, 1, 4, 7 and 2, 3, 5, 6.
DA100_INLINE Lanes16 InNaturalOrder(Lanes32 overscaled, Lanes32 others) {
  const __m128i pairs = Shuffle32<0, 2, 1, 3>(PackSaturating(overscaled, others).v);
  return ShuffleHigh16<0, 2, 3, 1>(pairs);
}

}  // namespace

void COptFDCT_10Bit_FullRes_IEEE::TransformBlocks(const int16_t* src, int16_t* dst, size_t blocks) const {
  for (; blocks > 0; --blocks, src += kBlockSize, dst += kBlockSize) {
    const Line<Lanes16> columns = LoadFoldedColumns(src);
    const Line<Lanes32> sums = ForwardRowPass(columns, [](Lanes16 a, Lanes16 b) { return PairLow(a, b); });
    const Line<Lanes32> differences =
        ForwardRowPass(columns, [](Lanes16 a, Lanes16 b) { return PairHigh(a, b); });

    const Line<Lanes32> overscaled = TransformColumns<0, 1, 4, 7>(sums, differences);
    const Line<Lanes32> others = TransformColumns<2, 3, 5, 6>(sums, differences);
    DA100_UNROLL
    for (int v = 0; v < kBlockSide; ++v) {
      Store(dst + kBlockSide * v, (InNaturalOrder(overscaled[v], others[v]) << kNaturalOrderShift).v);
    }
  }
}

}  // namespace da100
