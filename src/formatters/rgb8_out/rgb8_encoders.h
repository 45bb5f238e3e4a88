// Levels to 8-bit components: black is 16 and white 235.
#pragma once

#include <algorithm>
#include <cstdint>

#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

struct TopByte {
  using Component = uint8_t;
  static constexpr Component kOpaque = 255;
  static constexpr int kSumBias = 128;  // half a step of a byte, to round

  static Component Encode(uint16_t level) { return std::min((level + kSumBias) >> 8, 255); }

  // The kernel clamps bytes as it stores them.
  DA100_INLINE static __m128i Encode(__m128i lowSums, __m128i highSums) {
    return _mm_packs_epi32(_mm_srai_epi32(lowSums, kMatrixShift + 8),
                           _mm_srai_epi32(highSums, kMatrixShift + 8));
  }
};

// The plain classes never make a 0 of a 10-bit code.
struct NonZeroTopByte {
  using Component = TopByte::Component;
  static constexpr Component kOpaque = TopByte::kOpaque;

  static Component Encode(uint16_t level) { return std::max<Component>(TopByte::Encode(level), 1); }
};

}  // namespace da100
