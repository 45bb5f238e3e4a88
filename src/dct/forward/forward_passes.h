// The forward DCT by plane rotations, for scalars and for vectors alike.
#pragma once

#include <algorithm>
#include <array>

#include "dct/fixed_point.h"
#include "dct/lanes.h"
#include "dct/scan_order.h"

namespace da100 {

// The cosine and sine of an angle, times 2^15.
struct Angle {
  int cos, sin;
};

constexpr Angle kSixteenth = {32138, 6393};  // of pi
constexpr Angle kEighth = {30274, 12540};
constexpr Angle kThreeSixteenths = {27246, 18205};

// The scales that finish a coefficient, times 2^15.
constexpr int kHalfScale = 16383;
constexpr int kRootHalfScale = 23170;
constexpr int kUnitScale = 32767;

// The pair (x, y) turned by an angle: x cos + y sin, and x sin - y cos.
template <class T>
struct Rotated {
  T first, second;
};

template <class Pairs>
DA100_INLINE auto Rotate(Pairs pair, Angle angle) {
  return Rotated<decltype(pair.Dot(0, 0))>{pair.Dot(angle.cos, angle.sin), pair.Dot(angle.sin, -angle.cos)};
}

// The first step of the odd frequencies, from the pairs of differences (0, 3) and (1, 2) of a folded line.
// Frequency 3 is c - b, frequency 5 is a - d, and frequencies 1 and 7 are (b + c) plus and minus (a + d).
template <class T>
struct OddTerms {
  T a, b, c, d;
};

template <class Pairs>
DA100_INLINE auto RotateOdd(Pairs outer, Pairs inner) {
  return OddTerms<decltype(outer.Dot(0, 0))>{
      .a = outer.Dot(kThreeSixteenths.sin, kThreeSixteenths.cos),
      .b = inner.Dot(kSixteenth.sin, kSixteenth.cos),
      .c = outer.Dot(kThreeSixteenths.cos, -kThreeSixteenths.sin),
      .d = inner.Dot(kSixteenth.cos, -kSixteenth.sin),
  };
}

// A line folded about its middle: element n and element 7 - n, added and subtracted.
template <class T>
struct Folded {
  std::array<T, 4> sums, differences;
};

template <class T>
DA100_INLINE Folded<T> Fold(const Line<T>& x) {
  return {{x[0] + x[7], x[1] + x[6], x[2] + x[5], x[3] + x[4]},
          {x[0] - x[7], x[1] - x[6], x[2] - x[5], x[3] - x[4]}};
}

// The frequencies that a pass leaves too large by the square root of 2.
constexpr bool IsOverscaled(int frequency) {
  return frequency == 0 || frequency == 1 || frequency == 4 || frequency == 7;
}

// Gives 2^16 times the orthonormal DCT, without any rounding. `pair` joins two values for a weighted sum.
template <class T, class MakePair>
DA100_INLINE auto ForwardRowPass(const Line<T>& samples, MakePair pair) {
  const auto [s, d] = Fold(samples);
  const auto even = pair(s[0] + s[3], s[1] + s[2]);
  const auto middle = Rotate(pair(s[0] - s[3], s[1] - s[2]), kEighth);
  const auto odd = RotateOdd(pair(d[0], d[3]), pair(d[1], d[2]));
  const auto p = odd.a + odd.d;
  const auto q = odd.b + odd.c;
  return std::array{even.Dot(1, 1) << 15,  q + p,         middle.first,  odd.c - odd.b,
                    even.Dot(1, -1) << 15, odd.a - odd.d, middle.second, q - p};
}

// The row pass of a whole block, in scalar code.
inline Block<Exact> ForwardRows(const int16_t* samples) {
  Block<Exact> rows;
  for (int y = 0; y < kBlockSide; ++y) {
    Line<Exact> row;
    std::copy_n(samples + kBlockSide * y, kBlockSide, row.begin());
    std::ranges::copy(ForwardRowPass(row, [](Exact a, Exact b) { return Pair(a, b); }),
                      &rows[kBlockSide * y]);
  }
  return rows;
}

// The column pass for 10-bit samples: a folded column of row results to orthonormal coefficients. It also
// takes out the surplus of the column's own frequency, if that is overscaled.
template <bool kOverscaled, class T>
DA100_INLINE Line<T> ForwardColumnPass(const Folded<T>& column) {
  constexpr int kOverscaledScale = kOverscaled ? kHalfScale : kRootHalfScale;
  constexpr int kOtherScale = kOverscaled ? kRootHalfScale : kUnitScale;
  const auto scale = [](T x, int factor) { return RoundShift(x * factor, 19); };
  const auto pair = [](T first, T second) { return Pair(RoundShift(first, 14), RoundShift(second, 14)); };

  const T s0 = RoundShift(column.sums[0], 1), s1 = RoundShift(column.sums[1], 1);
  const T s2 = RoundShift(column.sums[2], 1), s3 = RoundShift(column.sums[3], 1);
  const T e0 = RoundShift(s0 + s3, 1), e1 = RoundShift(s1 + s2, 1);
  const auto middle = Rotate(pair(s0 - s3, s1 - s2), kEighth);

  const auto& differences = column.differences;
  const auto odd = RotateOdd(pair(differences[0], differences[3]), pair(differences[1], differences[2]));
  const T a = RoundShift(odd.a, 1), b = RoundShift(odd.b, 1), c = RoundShift(odd.c, 1),
          d = RoundShift(odd.d, 1);
  const auto diagonal = [](T sum) {
    return kOverscaled ? sum >> 1 : RoundShift(sum, 14) * kRootHalfScale >> 1;
  };
  const T p = diagonal(a + d), q = diagonal(b + c);

  return {scale(RoundShift(e0 + e1, 11), kOverscaledScale),
          RoundShift(q + p, 17),
          scale(RoundShift(middle.first, 13), kOtherScale),
          scale(RoundShift(c - b, 13), kOtherScale),
          scale(RoundShift(e0 - e1, 11), kOverscaledScale),
          kOverscaled ? scale(RoundShift(a - d, 13), kOtherScale) : RoundShift(a - d, 17),
          scale(RoundShift(middle.second, 13), kOtherScale),
          RoundShift(q - p, 17)};
}

}  // namespace da100
