// Float Y'CbCr 4:2:2: a single-precision number for each sample. Luma runs from 0 (black) to 1 (white) and
// chroma from -0.5 to 0.5.
#pragma once

#include <algorithm>
#include <cstdint>

#include "formatters/common/yuv/packed_pixels.h"

namespace da100 {

// Relates a float to a word that holds a code in its top ten bits.
struct FloatScale {
  constexpr float Factor() const { return 1 / span; }
  constexpr float RoundingZero() const { return static_cast<float>(zero) + 0.5f; }

  int zero;    // the word of 0.0
  float span;  // words from there to 1.0
};

inline constexpr struct {
  FloatScale luma{64 * 64, 876 * 64};
  FloatScale chroma{512 * 64, 896 * 64};
} kYUVFloatScale;

// A value for each lane of a vector that holds a pixel pair.
DA100_INLINE __m128 SplatPixelPair(float luma, float chroma, bool chromaFirst) {
  return chromaFirst ? _mm_setr_ps(chroma, luma, chroma, luma) : _mm_setr_ps(luma, chroma, luma, chroma);
}

struct FloatEncoding {
  using Target = PackedPixels<float>;

  template <int kBits>
  static float Luma(uint16_t sample) {
    return FromWord(kYUVFloatScale.luma, ToWord<kBits>(sample));
  }
  template <int kBits>
  static float Chroma(uint16_t sample) {
    return FromWord(kYUVFloatScale.chroma, ToWord<kBits>(sample));
  }

 private:
  static float FromWord(FloatScale scale, int word) {
    return static_cast<float>(word - scale.zero) * scale.Factor();
  }
};

struct FloatEncodingKernel {
  using Encoding = FloatEncoding;

  template <int kBits>
  DA100_INLINE static void Write(const PixelGroup& group, Encoding::Target to) {
    constexpr FloatScale kLuma = kYUVFloatScale.luma, kChroma = kYUVFloatScale.chroma;
    const __m128 zeros = SplatPixelPair(kLuma.zero, kChroma.zero, to.chromaFirst);
    const __m128 factors = SplatPixelPair(kLuma.Factor(), kChroma.Factor(), to.chromaFirst);
    const auto storePair = [&](__m128i words) {
      Store(to.bytes, _mm_castps_si128(_mm_mul_ps(_mm_sub_ps(_mm_cvtepi32_ps(words), zeros), factors)));
      to = to + 2;
    };
    for (const __m128i words : Interleave(group.Map(ToWords<kBits>), to.chromaFirst).vectors) {
      storePair(_mm_unpacklo_epi16(words, _mm_setzero_si128()));
      storePair(_mm_unpackhi_epi16(words, _mm_setzero_si128()));
    }
  }
};

inline constexpr float kMaxWord = 0xFFFF;

// Floats out of range saturate, and NaN gives word 0.
struct FloatDecoding {
  using Source = PackedPixels<float, const uint8_t>;

  static uint16_t Luma(float value) { return ToWord(kYUVFloatScale.luma, value); }
  static uint16_t Chroma(float value) { return ToWord(kYUVFloatScale.chroma, value); }

 private:
  static uint16_t ToWord(FloatScale scale, float value) {
    const float word = value * scale.span + scale.RoundingZero();
    return word > 0 ? static_cast<uint16_t>(std::min(word, kMaxWord)) : 0;
  }
};

// Rounds the word and drops its low six bits, where the plain class does the opposite.
struct FloatDecodingKernel {
  using Source = FloatDecoding::Source;

  DA100_INLINE static PixelGroup Read(Source from) {
    constexpr FloatScale kLuma = kYUVFloatScale.luma, kChroma = kYUVFloatScale.chroma;
    const __m128 spans = SplatPixelPair(kLuma.span, kChroma.span, from.chromaFirst);
    const __m128 zeros = SplatPixelPair(kLuma.RoundingZero(), kChroma.RoundingZero(), from.chromaFirst);
    const auto pair = [&](size_t x) {
      const __m128 words = _mm_add_ps(_mm_mul_ps(_mm_castsi128_ps(Load((from + x).bytes)), spans), zeros);
      // The maximum of NaN and a number is its second operand.
      const __m128 saturated = _mm_min_ps(_mm_max_ps(words, _mm_setzero_ps()), _mm_set1_ps(kMaxWord));
      return _mm_srli_epi32(_mm_cvtps_epi32(saturated), kWordBits - kCodeBits);
    };
    const auto codes = [&](size_t x) { return _mm_packs_epi32(pair(x), pair(x + 2)); };
    return Deinterleave({{codes(0), codes(4), codes(8), codes(12)}}, from.chromaFirst);
  }
};

}  // namespace da100
