// Levels to 16-bit components.
#pragma once

#include <algorithm>
#include <cstdint>

#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

// Black is 4096 and white 60160.
struct WholeLevel : WordEncoder {
  static constexpr Component kOpaque = 0xFFFF;

  static Component Encode(uint16_t level) { return level; }
  DA100_INLINE static __m128i Encode(__m128i lowSums, __m128i highSums) { return Levels(lowSums, highSums); }
};

// Times 257/256, so that the highest codes reach 65535: black is 4112 and white 60395.
struct StretchedLevel : WordEncoder {
  static constexpr Component kOpaque = 0xFFFF;

  static Component Encode(uint16_t level) { return std::min(level + (level >> 8), kMaxLevel); }
  DA100_INLINE static __m128i Encode(__m128i lowSums, __m128i highSums) {
    const __m128i levels = Levels(lowSums, highSums);
    return _mm_adds_epu16(levels, _mm_srli_epi16(levels, 8));
  }
};

}  // namespace da100
