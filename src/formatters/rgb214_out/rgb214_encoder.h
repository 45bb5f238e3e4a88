// Levels to signed 2.14 fixed point: black is 0.0 and white 1.0, and what lies beyond them is kept.
#pragma once

#include <cstdint>

#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

inline constexpr int kLevelTo2_14Factor = 1197;
inline constexpr int kLevelTo2_14Offset = 4900743;
inline constexpr int kLevelTo2_14Shift = 12;

constexpr int16_t Map10_6To2_14(uint16_t level) {
  return static_cast<int16_t>((level * kLevelTo2_14Factor - kLevelTo2_14Offset) >> kLevelTo2_14Shift);
}

// The lowest bit of a level does not count.
struct Fixed2_14 : WordEncoder {
  static constexpr Component kOpaque = 1 << 14;

  static Component Encode(uint16_t level) { return Map10_6To2_14(level & ~1); }

  // Map10_6To2_14 in 16-bit lanes: ((level / 2 + kHalvesBefore) * 2 * factor >> shift) - kAfter. The two
  // constants make up an offset that is larger by 1, which cannot show, as the products are even.
  DA100_INLINE static __m128i Encode(__m128i lowSums, __m128i highSums) {
    constexpr int kHalvesBefore = 172;
    constexpr int kAfter = 1297;
    static_assert((kAfter << kLevelTo2_14Shift) - 2 * kHalvesBefore * kLevelTo2_14Factor ==
                  kLevelTo2_14Offset + 1);
    const __m128i halves =
        _mm_add_epi16(_mm_srli_epi16(Levels(lowSums, highSums), 1), Splat16(kHalvesBefore));
    const __m128i factor = Splat16(2 * kLevelTo2_14Factor << (16 - kLevelTo2_14Shift));
    return _mm_sub_epi16(_mm_mulhi_epu16(halves, factor), Splat16(kAfter));
  }
};

}  // namespace da100
