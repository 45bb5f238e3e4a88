// The last step of the SSE2 kernel: eight pixels, component by component, become opaque host pixels.
#pragma once

#include <cstdint>

#include "platform/sse2.h"

namespace da100 {

// Encoded components in 16-bit lanes.
struct EightPixels {
  __m128i red, green, blue;
};

// Stores eight pixels of the components a, b, c and d. Bytes are clamped on the way.
template <class Component>
DA100_INLINE void Interleave(__m128i a, __m128i b, __m128i c, __m128i d, uint8_t* pixels) {
  if constexpr (sizeof(Component) == 1) {
    const __m128i ac = _mm_packus_epi16(a, c);
    const __m128i bd = _mm_packus_epi16(b, d);
    const __m128i ab = _mm_unpacklo_epi8(ac, bd);
    const __m128i cd = _mm_unpackhi_epi8(ac, bd);
    Store(pixels, _mm_unpacklo_epi16(ab, cd));
    Store(pixels + 16, _mm_unpackhi_epi16(ab, cd));
  } else {
    const auto storeFour = [](__m128i ab, __m128i cd, uint8_t* to) {
      Store(to, _mm_unpacklo_epi32(ab, cd));
      Store(to + 16, _mm_unpackhi_epi32(ab, cd));
    };
    storeFour(_mm_unpacklo_epi16(a, b), _mm_unpacklo_epi16(c, d), pixels);
    storeFour(_mm_unpackhi_epi16(a, b), _mm_unpackhi_epi16(c, d), pixels + 32);
  }
}

template <class Encoder>
DA100_INLINE void InterleaveARGB(const EightPixels& eight, uint8_t* pixels) {
  Interleave<typename Encoder::Component>(Splat16(Encoder::kOpaque), eight.red, eight.green, eight.blue,
                                          pixels);
}

template <class Encoder>
DA100_INLINE void InterleaveBGRA(const EightPixels& eight, uint8_t* pixels) {
  Interleave<typename Encoder::Component>(eight.blue, eight.green, eight.red, Splat16(Encoder::kOpaque),
                                          pixels);
}

}  // namespace da100
