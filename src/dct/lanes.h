// SSE2 vectors with the operators of an integer, so that one formula serves a plain class and its SIMD twin.
// Sums and products wrap; >> keeps the sign; an int stands for itself in every lane.
#pragma once

#include <array>

#include "dct/fixed_point.h"
#include "dct/scan_order.h"
#include "platform/sse2.h"

namespace da100 {

// Eight 16-bit values.
struct Lanes16 {
  Lanes16() = default;
  DA100_INLINE Lanes16(__m128i lanes) : v(lanes) {}
  DA100_INLINE Lanes16(int value) : v(Splat16(value)) {}

  __m128i v;
};

DA100_INLINE Lanes16 operator+(Lanes16 a, Lanes16 b) { return _mm_add_epi16(a.v, b.v); }
DA100_INLINE Lanes16 operator-(Lanes16 a, Lanes16 b) { return _mm_sub_epi16(a.v, b.v); }
DA100_INLINE Lanes16 operator*(Lanes16 a, Lanes16 b) { return _mm_mullo_epi16(a.v, b.v); }
DA100_INLINE Lanes16 operator&(Lanes16 a, Lanes16 b) { return _mm_and_si128(a.v, b.v); }
DA100_INLINE Lanes16 operator<<(Lanes16 a, int bits) { return _mm_slli_epi16(a.v, bits); }
DA100_INLINE Lanes16 operator>>(Lanes16 a, int bits) { return _mm_srai_epi16(a.v, bits); }
DA100_INLINE Lanes16 MulHigh(Lanes16 a, Lanes16 b) { return _mm_mulhi_epi16(a.v, b.v); }
DA100_INLINE Lanes16 MulHighUnsigned(Lanes16 a, Lanes16 b) { return _mm_mulhi_epu16(a.v, b.v); }
DA100_INLINE Lanes16 AddSaturating(Lanes16 a, Lanes16 b) { return _mm_adds_epi16(a.v, b.v); }
DA100_INLINE Lanes16 SubtractSaturating(Lanes16 a, Lanes16 b) { return _mm_subs_epi16(a.v, b.v); }
DA100_INLINE Lanes16 Min(Lanes16 a, Lanes16 b) { return _mm_min_epi16(a.v, b.v); }
DA100_INLINE Lanes16 Max(Lanes16 a, Lanes16 b) { return _mm_max_epi16(a.v, b.v); }

// (a + b + 1) / 2 of unsigned values, without overflow.
DA100_INLINE Lanes16 Average(Lanes16 a, Lanes16 b) { return _mm_avg_epu16(a.v, b.v); }

// Four 32-bit values.
struct Lanes32 {
  Lanes32() = default;
  DA100_INLINE Lanes32(__m128i lanes) : v(lanes) {}
  DA100_INLINE Lanes32(int value) : v(Splat32(value)) {}

  __m128i v;
};

DA100_INLINE Lanes32 operator+(Lanes32 a, Lanes32 b) { return _mm_add_epi32(a.v, b.v); }
DA100_INLINE Lanes32 operator-(Lanes32 a, Lanes32 b) { return _mm_sub_epi32(a.v, b.v); }
DA100_INLINE Lanes32 operator&(Lanes32 a, Lanes32 b) { return _mm_and_si128(a.v, b.v); }
DA100_INLINE Lanes32 operator<<(Lanes32 a, int bits) { return _mm_slli_epi32(a.v, bits); }
DA100_INLINE Lanes32 operator>>(Lanes32 a, int bits) { return _mm_srai_epi32(a.v, bits); }

// The low 32 bits of the product with a factor below 2^16.
DA100_INLINE Lanes32 operator*(Lanes32 a, int factor) {
  return Lanes32((Lanes16(a.v) * factor).v) + (Lanes32(MulHighUnsigned(a.v, factor).v) << 16);
}

// Exact, for a factor below 2^15: the upper and the lower 16 bits are multiplied apart.
DA100_INLINE Lanes32 MulHigh(Lanes32 a, int factor) {
  return Lanes32(_mm_madd_epi16(a.v, SplatPair16(0, factor))) + _mm_mulhi_epu16(a.v, SplatPair16(factor, 0));
}

DA100_INLINE Lanes16 PackSaturating(Lanes32 low, Lanes32 high) { return _mm_packs_epi32(low.v, high.v); }

// Four pairs of 16-bit values, ready for weighted sums.
struct LanePairs {
  DA100_INLINE Lanes32 Dot(LanePairs factors) const { return _mm_madd_epi16(v, factors.v); }
  DA100_INLINE Lanes32 Dot(int firstFactor, int secondFactor) const {
    return Dot({SplatPair16(firstFactor, secondFactor)});
  }

  __m128i v;
};

// The low 16 bits of each lane.
DA100_INLINE LanePairs Pair(Lanes32 first, Lanes32 second) {
  return {_mm_or_si128((first & 0xFFFF).v, (second << 16).v)};
}

// Lanes 0 to 3, and lanes 4 to 7.
DA100_INLINE LanePairs PairLow(Lanes16 first, Lanes16 second) {
  return {_mm_unpacklo_epi16(first.v, second.v)};
}
DA100_INLINE LanePairs PairHigh(Lanes16 first, Lanes16 second) {
  return {_mm_unpackhi_epi16(first.v, second.v)};
}

// a * b >> bits from the whole product, saturated.
DA100_INLINE Lanes16 MulSaturating(Lanes16 a, Lanes16 b, int bits) {
  const Lanes16 low = a * b, high = MulHigh(a, b);
  return PackSaturating(Lanes32(PairLow(low, high).v) >> bits, Lanes32(PairHigh(low, high).v) >> bits);
}

// Makes a short loop straight-line code, so that the arrays of vectors it indexes can live in registers.
#define DA100_UNROLL _Pragma("GCC unroll 8")

// Four vectors of eight lanes become eight runs of four: run n, in half n % 2 of vector n / 2, holds lane n
// of each.
DA100_INLINE std::array<Lanes32, 4> Transpose4x8(Lanes16 a, Lanes16 b, Lanes16 c, Lanes16 d) {
  const __m128i abLow = PairLow(a, b).v, abHigh = PairHigh(a, b).v;
  const __m128i cdLow = PairLow(c, d).v, cdHigh = PairHigh(c, d).v;
  return {_mm_unpacklo_epi32(abLow, cdLow), _mm_unpackhi_epi32(abLow, cdLow),
          _mm_unpacklo_epi32(abHigh, cdHigh), _mm_unpackhi_epi32(abHigh, cdHigh)};
}

DA100_INLINE Line<Lanes16> Transpose(const Line<Lanes16>& in) {
  const auto left = Transpose4x8(in[0], in[1], in[2], in[3]);
  const auto right = Transpose4x8(in[4], in[5], in[6], in[7]);
  Line<Lanes16> out;
  DA100_UNROLL
  for (int n = 0; n < kBlockSide; n += 2) {
    out[n] = _mm_unpacklo_epi64(left[n / 2].v, right[n / 2].v);
    out[n + 1] = _mm_unpackhi_epi64(left[n / 2].v, right[n / 2].v);
  }
  return out;
}

// Lanes 0 to 3 of eight vectors, and lanes 4 to 7.
using Halves = std::array<Line<Lanes32>, 2>;

DA100_INLINE Halves Widen(const Line<Lanes16>& lines) {
  Halves halves;
  for (int n = 0; n < kBlockSide; ++n) {
    halves[0][n] = Lanes32(PairLow(lines[n], lines[n]).v) >> 16;
    halves[1][n] = Lanes32(PairHigh(lines[n], lines[n]).v) >> 16;
  }
  return halves;
}

DA100_INLINE std::array<Lanes32, 4> Transpose(Lanes32 a, Lanes32 b, Lanes32 c, Lanes32 d) {
  const __m128i abLow = _mm_unpacklo_epi32(a.v, b.v), abHigh = _mm_unpackhi_epi32(a.v, b.v);
  const __m128i cdLow = _mm_unpacklo_epi32(c.v, d.v), cdHigh = _mm_unpackhi_epi32(c.v, d.v);
  return {_mm_unpacklo_epi64(abLow, cdLow), _mm_unpackhi_epi64(abLow, cdLow),
          _mm_unpacklo_epi64(abHigh, cdHigh), _mm_unpackhi_epi64(abHigh, cdHigh)};
}

}  // namespace da100
