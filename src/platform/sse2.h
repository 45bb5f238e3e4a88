// Named SSE2 steps, so that a kernel reads as its formula. A suffix gives the lane width in bits.
#pragma once

#include <emmintrin.h>

#include <cstdint>

// For the steps of a hot kernel, whose vectors must stay in registers.
#define DA100_INLINE [[gnu::always_inline]] inline

namespace da100 {

// Loads and stores of 16 bytes, or of the low or high 8, at any alignment.
DA100_INLINE __m128i Load(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
DA100_INLINE __m128i LoadLow(const void* from) { return _mm_loadl_epi64(static_cast<const __m128i*>(from)); }
DA100_INLINE void Store(void* to, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(to), v); }
DA100_INLINE void StoreLow(void* to, __m128i v) { _mm_storel_epi64(static_cast<__m128i*>(to), v); }
DA100_INLINE void StoreHigh(void* to, __m128i v) {
  _mm_storeh_pi(static_cast<__m64*>(to), _mm_castsi128_ps(v));
}

inline constexpr int kCacheLineBytes = 64;

// Asks for the cache line `bytesAhead` of `from`, which need not be part of any object.
DA100_INLINE void Prefetch(const void* from, int bytesAhead) {
  _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(from) + bytesAhead), _MM_HINT_T0);
}

DA100_INLINE __m128i Splat16(int value) { return _mm_set1_epi16(static_cast<int16_t>(value)); }
DA100_INLINE __m128i Splat32(int value) { return _mm_set1_epi32(value); }

// `even` and `odd` in alternate 16-bit lanes: the factors of a multiply-add.
DA100_INLINE __m128i SplatPair16(int even, int odd) { return Splat32(odd << 16 | (even & 0xFFFF)); }

DA100_INLINE __m128i Clamp16(__m128i v, int low, int high) {
  return _mm_min_epi16(_mm_max_epi16(v, Splat16(low)), Splat16(high));
}

// The unsigned minimum and maximum, which SSE2 has only as saturating steps.
DA100_INLINE __m128i MinU16(__m128i a, __m128i b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
DA100_INLINE __m128i MaxU16(__m128i a, __m128i b) { return _mm_add_epi16(b, _mm_subs_epu16(a, b)); }
DA100_INLINE __m128i ClampU16(__m128i v, int low, int high) {
  return MinU16(MaxU16(v, Splat16(low)), Splat16(high));
}

// `a` where `mask` is set, `b` elsewhere.
DA100_INLINE __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// -32768 gives 32767.
DA100_INLINE __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_subs_epi16(_mm_setzero_si128(), v)); }

DA100_INLINE int SumOfBytes(__m128i unsignedBytes) {
  const __m128i halves = _mm_sad_epu8(unsignedBytes, _mm_setzero_si128());
  return _mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4);
}

// The eight signed 16-bit lanes, combined into one value.
template <class Combine>
DA100_INLINE int ReduceLanes16(__m128i v, Combine combine) {
  v = combine(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = combine(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<int16_t>(_mm_cvtsi128_si32(combine(v, _mm_srli_epi32(v, 16))));
}
DA100_INLINE int SmallestLane16(__m128i v) {
  return ReduceLanes16(v, [](__m128i a, __m128i b) { return _mm_min_epi16(a, b); });
}
DA100_INLINE int LargestLane16(__m128i v) {
  return ReduceLanes16(v, [](__m128i a, __m128i b) { return _mm_max_epi16(a, b); });
}
DA100_INLINE int SumOfLanes16(__m128i v) {
  return ReduceLanes16(v, [](__m128i a, __m128i b) { return _mm_add_epi16(a, b); });
}

// Lanes k0 to k3, in that order: of the dwords, or of the words of one half.
template <int k0, int k1, int k2, int k3>
DA100_INLINE __m128i Shuffle32(__m128i v) {
  return _mm_shuffle_epi32(v, _MM_SHUFFLE(k3, k2, k1, k0));
}
template <int k0, int k1, int k2, int k3>
DA100_INLINE __m128i ShuffleLow16(__m128i v) {
  return _mm_shufflelo_epi16(v, _MM_SHUFFLE(k3, k2, k1, k0));
}
template <int k0, int k1, int k2, int k3>
DA100_INLINE __m128i ShuffleHigh16(__m128i v) {
  return _mm_shufflehi_epi16(v, _MM_SHUFFLE(k3, k2, k1, k0));
}

// Dwords kA0 and kA1 of `a`, then kB0 and kB1 of `b`.
template <int kA0, int kA1, int kB0, int kB1>
DA100_INLINE __m128i Pick32(__m128i a, __m128i b) {
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(kB1, kB0, kA1, kA0)));
}

// The even and the odd lanes of two vectors, which must not be negative.
DA100_INLINE __m128i EvenLanes16(__m128i a, __m128i b) {
  return _mm_packs_epi32(_mm_and_si128(a, Splat32(0xFFFF)), _mm_and_si128(b, Splat32(0xFFFF)));
}
DA100_INLINE __m128i OddLanes16(__m128i a, __m128i b) {
  return _mm_packs_epi32(_mm_srli_epi32(a, 16), _mm_srli_epi32(b, 16));
}

}  // namespace da100
