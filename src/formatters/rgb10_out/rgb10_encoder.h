// Levels to ten bits at the top of a word: black is 4096 and white 60160.
#pragma once

#include <cstdint>

#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

// A fraction is cut off, and only the plain classes have rounded it before.
struct Top10 : WordEncoder {
  static constexpr Component kOpaque = 0xFFFF;
  static constexpr Component kCodeBits = 0xFFC0;

  static Component Encode(uint16_t level) { return level & kCodeBits; }
  DA100_INLINE static __m128i Encode(__m128i lowSums, __m128i highSums) {
    return _mm_and_si128(Levels(lowSums, highSums), Splat16(kCodeBits));
  }
};

}  // namespace da100
