// The first step of the SSE2 R'G'B' reader: four host pixels of each layout, as 16-bit words less 32768.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sse2.h"

namespace da100 {

// Each 32-bit lane holds two components of one pixel, ready for a multiply-add.
struct FourPixels {
  __m128i first, second;
};

// A widening says which of a pixel's components go to `first`, and which to `second`.
struct ComponentPlaces {
  size_t first[2], second[2];
};

struct ByteWidening {
  using Component = uint8_t;
  static constexpr ComponentPlaces kPlaces{{0, 2}, {1, 3}};

  DA100_INLINE static FourPixels Read(const uint8_t* pixels) {
    const __m128i bytes = _mm_xor_si128(Load(pixels), Splat16(0x8080));
    return {_mm_slli_epi16(bytes, 8), _mm_and_si128(bytes, Splat16(0xFF00))};
  }
};

template <class WordComponent, __m128i (*kCentre)(__m128i)>
struct WordWidening {
  using Component = WordComponent;
  static constexpr ComponentPlaces kPlaces{{0, 1}, {2, 3}};

  DA100_INLINE static FourPixels Read(const uint8_t* pixels) {
    const __m128i a = kCentre(Load(pixels)), b = kCentre(Load(pixels + 16));
    return {Pick32<0, 2, 0, 2>(a, b), Pick32<1, 3, 1, 3>(a, b)};
  }
};

// The low six bits count as a fraction of the code.
DA100_INLINE __m128i CentreTop10(__m128i words) { return _mm_xor_si128(words, Splat16(0x8000)); }

// Times 255/256, and rounded to a code: 65535 is code 1020, as byte 255 is.
DA100_INLINE __m128i CentreShort(__m128i words) {
  const __m128i scaled = _mm_sub_epi16(words, _mm_srli_epi16(words, 8));
  return _mm_and_si128(_mm_add_epi16(scaled, Splat16(0x8000 + 32)), Splat16(0xFFC0));
}

// 65535 v / 16384, rounded, is 4 v up to one half and 4 v - 1 above it. The sums saturate outside 0.0..1.0.
DA100_INLINE __m128i CentreFixed214(__m128i values) {
  const __m128i centred = _mm_subs_epi16(values, Splat16(1 << 13));
  const __m128i twice = _mm_adds_epi16(centred, centred);
  return _mm_adds_epi16(twice, _mm_add_epi16(twice, _mm_cmpgt_epi16(centred, _mm_setzero_si128())));
}

using Top10Widening = WordWidening<uint16_t, CentreTop10>;
using ShortWidening = WordWidening<uint16_t, CentreShort>;
using Fixed214Widening = WordWidening<int16_t, CentreFixed214>;

}  // namespace da100
