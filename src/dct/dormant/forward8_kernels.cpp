/*
 * Two forward 8x8 transforms, each a pass over the rows followed by one over the columns, with
 * coefficients in natural order. Lee's graph leaves some factors out of its passes and makes up
 * for them in one last scaling by frequency. The rotations share ForwardRows and do all their
 * scaling in the column pass.
 */
#include "dct/dormant/forward8_kernels.h"

#include "dct/forward/forward_passes.h"
#include "dct/inverse/full/full_passes.h"

namespace da100 {
namespace {

// ---- Lee's graph, run backwards ----

using Half = std::array<Exact, 4>;

constexpr int kRoot = kRoundedFactors.evenRoot.value;

// The 4-point transform. Result 2 still lacks its factor s(4).
Half LeeForward4(const Half& x) {
  const Exact outer = MulRound15(x[0] - x[3], kRoundedFactors.evenSum.value);
  const Exact inner = MulRound15(x[1] - x[2], kRoundedFactors.evenDifference.value);
  const Exact last = MulRound15(outer - inner, kRoot);
  return {x[0] + x[1] + x[2] + x[3], outer + inner + last, x[0] - x[1] - x[2] + x[3], last};
}

// Odd frequency 2k + 1 is the sum of results k and k + 1 of the odd half. Result 3 has no
// successor, so it is frequency 7 by itself.
Line<Exact> Interleave(const Half& even, const Half& odd) {
  return {even[0], odd[0] + odd[1], even[1], odd[1] + odd[2], even[2], odd[2] + odd[3], even[3], odd[3]};
}

Line<Exact> LeeRowPass(const int16_t* samples) {
  constexpr int kGuardBits = 5;
  Line<Exact> row;
  for (int x = 0; x < kBlockSide; ++x) row[x] = samples[x] << kGuardBits;

  auto [sums, differences] = Fold(row);
  for (int n = 0; n < 4; ++n) differences[n] = MulRound15(differences[n], kRoundedFactors.out[n].value);
  Half odd = LeeForward4(differences);
  // This result needs its factor now, because Interleave adds it to neighbours that lack none. In
  // the even half it becomes frequency 4, whose factor can wait for kScales. The lowest bit is
  // cleared in this pass alone: 7 counts as 6, and -7 as -8.
  odd[2] = MulRound15(odd[2] & ~1, kRoot);
  return Interleave(LeeForward4(sums), odd);
}

// At half the scale of the row pass.
Line<Exact> LeeColumnPass(const Line<Exact>& column) {
  auto [sums, differences] = Fold(column);
  for (int n = 0; n < 4; ++n) {
    // The sums are halved by a shift and the differences through their factor, which keeps both
    // halves at one scale.
    sums[n] = RoundShift(sums[n], 1);
    differences[n] = MulRound15(differences[n], kRoundedFactors.out[n].value / 2);
  }
  Half odd = LeeForward4(differences);
  odd[2] = MulRound15(odd[2], kRoot);
  return Interleave(LeeForward4(sums), odd);
}

// ---- Rotations ----

// Like ForwardColumnPass, but the smaller samples leave room for more bits.
Line<Exact> RotationColumnPass(const Folded<Exact>& column, bool overscaled) {
  const auto scale = [](Exact x, int factor) { return RoundShift(x * factor, 19); };
  const auto pair = [](Exact first, Exact second) {
    return Pair(RoundShift(first, 13), RoundShift(second, 13));
  };
  const auto level = [&](Exact x) {
    return scale(RoundShift(x, 13), overscaled ? kHalfScale : kRootHalfScale);
  };
  const auto turned = [&](Exact x) {
    return scale(RoundShift(x, 15), overscaled ? kRootHalfScale : kUnitScale);
  };
  const auto diagonal = [&](Exact x) { return overscaled ? x >> 1 : RoundShift(x, 15) * kRootHalfScale; };

  const auto& [s, d] = column;
  const auto middle = Rotate(pair(s[0] - s[3], s[1] - s[2]), kEighth);
  const auto odd = RotateOdd(pair(d[0], d[3]), pair(d[1], d[2]));
  // Kept unshifted, so that frequencies 1 and 7 are rounded to their final scale only after the
  // addition or subtraction.
  const Exact p = diagonal(odd.a + odd.d), q = diagonal(odd.b + odd.c);
  return {level(s[0] + s[1] + s[2] + s[3]),
          RoundShift(q + p, 19),
          turned(middle.first),
          turned(odd.c - odd.b),
          level(s[0] - s[1] - s[2] + s[3]),
          overscaled ? turned(odd.a - odd.d) : RoundShift(odd.a - odd.d, 19),
          turned(middle.second),
          RoundShift(q - p, 19)};
}

}  // namespace

Block<int16_t> ForwardByLee(const int16_t* samples) {
  Block<Exact> rows;
  for (int y = 0; y < kBlockSide; ++y) {
    std::ranges::copy(LeeRowPass(samples + kBlockSide * y), &rows[kBlockSide * y]);
  }

  // Times 2^20, for 0, 1 and 2 frequencies that lack their factor s(4). Odd rows round half-way values down.
  constexpr int kScales[] = {16384, 11585, 8191};
  Block<int16_t> coeffs;
  for (int u = 0; u < kBlockSide; ++u) {
    const Line<Exact> column = LeeColumnPass(ColumnOf(rows, u));
    for (int v = 0; v < kBlockSide; ++v) {
      // A flat block of 100 shows the scale: the row pass gives 8 * 100 * 32 = 25600, the column
      // pass 8 * 25600 / 2 = 102400, and 102400 * 8191 / 2^20 rounds to 800, which is 8 times the
      // sample.
      coeffs[kBlockSide * v + u] =
          Low16(RoundShift(column[v] * kScales[IsPrescaled(u) + IsPrescaled(v)] - v % 2, 20));
    }
  }
  return coeffs;
}

Block<int16_t> ForwardByRotations(const int16_t* samples) {
  const Block<Exact> rows = ForwardRows(samples);
  Block<int16_t> coeffs;
  for (int u = 0; u < kBlockSide; ++u) {
    // Whether a column is overscaled depends on its horizontal frequency alone, so one flag serves
    // all eight of its values.
    const Line<Exact> column = RotationColumnPass(Fold(ColumnOf(rows, u)), IsOverscaled(u));
    for (int v = 0; v < kBlockSide; ++v) coeffs[kBlockSide * v + u] = Low16(column[v]);
  }
  return coeffs;
}

}  // namespace da100
