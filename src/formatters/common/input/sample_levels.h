// The samples that an input formatter delivers: rounded to a depth, clipped, less the mid level.
#pragma once

#include <algorithm>
#include <cstdint>

#include "formatters/common/sample_scales.h"
#include "pipeline/formatter_info.h"
#include "platform/sse2.h"

namespace da100 {

// Where the limits cross, the plain classes let the maximum win only above it, and the SIMD ones always.
struct SampleRange {
  int Clip(int value) const { return value > max ? max : std::max(value, min); }
  DA100_INLINE __m128i Clip(__m128i values) const { return Clamp16(values, min, max); }

  int min, max;
};

constexpr int RoundWord(uint32_t word, int bitDepth) {
  return static_cast<int>(((word << bitDepth) + (1u << (kWordBits - 1))) >> kWordBits);
}

struct SampleLevels {
  static SampleLevels Of(int bitDepth, ClipLimits limits, bool keepUnsigned) {
    return {bitDepth,
            {limits.lumaMin, limits.lumaMax},
            {limits.chromaMin, limits.chromaMax},
            keepUnsigned ? 0 : 1 << (bitDepth - 1)};
  }
  static SampleLevels Unclipped(int bitDepth) {
    return {bitDepth, {INT16_MIN, INT16_MAX}, {INT16_MIN, INT16_MAX}, 0};
  }

  int16_t Centre(int value) const { return static_cast<int16_t>(value - midLevel); }
  DA100_INLINE __m128i Centre(__m128i values) const { return _mm_sub_epi16(values, Splat16(midLevel)); }

  int16_t Luma(uint16_t word) const { return Centre(luma.Clip(RoundWord(word, bitDepth))); }
  int16_t Chroma(uint16_t word) const { return Centre(chroma.Clip(RoundWord(word, bitDepth))); }

  // From 10-bit codes, for a depth of 10 or 8.
  DA100_INLINE __m128i Luma(__m128i codes) const { return Centre(luma.Clip(RoundCodes(codes))); }
  DA100_INLINE __m128i Chroma(__m128i codes) const { return Centre(chroma.Clip(RoundCodes(codes))); }

  int bitDepth;  // 1..16
  SampleRange luma, chroma;
  int midLevel;

 private:
  DA100_INLINE __m128i RoundCodes(__m128i codes) const {
    return bitDepth == kCodeBits ? codes : _mm_srli_epi16(_mm_add_epi16(codes, Splat16(2)), 2);
  }
};

inline SampleLevels PlainLevels(const FormatterInfo_t& info, bool keepUnsigned) {
  return SampleLevels::Of(std::clamp<int>(info.bitDepth, 1, kWordBits), info.clipLimits, keepUnsigned);
}

// The SIMD classes take every depth but 10 for 8.
inline SampleLevels Sse2Levels(const FormatterInfo_t& info, bool keepUnsigned) {
  return SampleLevels::Of(info.bitDepth == kCodeBits ? kCodeBits : kByteBits, info.clipLimits, keepUnsigned);
}

}  // namespace da100
