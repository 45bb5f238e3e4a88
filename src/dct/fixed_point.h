// The scalar steps of the transforms' fixed-point arithmetic. lanes.h has their SSE2 counterparts.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/sse2.h"

namespace da100 {

// No sum or product of a transform overflows this, whatever the input.
using Exact = int64_t;

constexpr int kMidSample = 512;
constexpr int kMaxSample = 1023;
constexpr int kBlockOutputShift = 4;  // block output holds a sample in bits 4 to 13

constexpr int16_t Low16(Exact x) { return static_cast<int16_t>(x); }
constexpr int16_t Saturate16(Exact x) { return Low16(std::clamp<Exact>(x, INT16_MIN, INT16_MAX)); }

// x / 2^bits to the nearest integer, halves upward.
template <class T>
DA100_INLINE T RoundShift(T x, int bits) {
  return (x + (1 << (bits - 1))) >> bits;
}

// x * factor / 2^15, rounded.
DA100_INLINE Exact MulRound15(Exact x, int factor) { return RoundShift(x * factor, 15); }

// x * factor / 2^16, rounded down.
DA100_INLINE Exact MulHigh(Exact x, int factor) { return x * factor >> 16; }

// Two 16-bit values, ready for weighted sums.
struct ScalarPair {
  DA100_INLINE Exact Dot(int firstFactor, int secondFactor) const {
    return Exact{first} * firstFactor + Exact{second} * secondFactor;
  }

  int16_t first, second;
};

DA100_INLINE ScalarPair Pair(Exact first, Exact second) { return {Low16(first), Low16(second)}; }

}  // namespace da100
