// 2.14 Y'CbCr 4:2:2: a signed word for each sample, in units of 2^-14. Luma runs from 0 (black) to 1 (white)
// and chroma from -0.5 to 0.5.
#pragma once

#include <algorithm>
#include <cstdint>

#include "formatters/common/yuv/packed_pixels.h"

namespace da100 {

// x -> floor((factor x + offset) / 2^shift).
struct LinearMap {
  constexpr int operator()(int x) const { return static_cast<int>((int64_t{factor} * x + offset) >> shift); }

  int factor;
  int offset;
  int shift;
};

// Between 2.14 and words that hold a code in their top ten bits.
inline constexpr LinearMap kLumaTo214{1197, -4900743, 12};
inline constexpr LinearMap kChromaTo214{37449, -1227067392, 17};
inline constexpr LinearMap kLumaFrom214{219, 0x40020, 6};
inline constexpr LinearMap kChromaFrom214{7, 0x10001, 1};

constexpr int16_t Luma10_6To2_14(uint16_t word) { return static_cast<int16_t>(kLumaTo214(word)); }
constexpr int16_t Chroma10_6To2_14(uint16_t word) { return static_cast<int16_t>(kChromaTo214(word)); }

struct Fixed214Encoding {
  using Target = PackedPixels<int16_t>;

  template <int kBits>
  static int16_t Luma(uint16_t sample) {
    return Luma10_6To2_14(ToWord<kBits>(sample));
  }
  template <int kBits>
  static int16_t Chroma(uint16_t sample) {
    return Chroma10_6To2_14(ToWord<kBits>(sample));
  }
};

struct Fixed214EncodingKernel {
  using Encoding = Fixed214Encoding;

  template <int kBits>
  DA100_INLINE static void Write(const PixelGroup& group, Encoding::Target to) {
    const PixelGroup codes = group.Map(ToVideoCodes<kBits>);
    const PixelGroup values{Apply<kLumaTo214>(codes.leftLuma), Apply<kLumaTo214>(codes.rightLuma),
                            Apply<kChromaTo214>(codes.cb), Apply<kChromaTo214>(codes.cr)};
    StoreInterleaved(to.bytes, Interleave(values, to.chromaFirst));
  }

 private:
  // The map is rescaled to (kFactor x word / 2 + kOffset) >> 16, whose factor fits 16 bits. That is the high
  // half of the product, plus the high half of the offset, plus the carry from the sum of their low halves.
  template <const LinearMap& kMap>
  DA100_INLINE static __m128i Apply(__m128i codes) {
    constexpr int kFactor = kMap.factor << (17 - kMap.shift);
    constexpr int kOffset = static_cast<int>((int64_t{kMap.offset} << 16) >> kMap.shift);
    const __m128i halfWords = _mm_slli_epi16(codes, kWordBits - kCodeBits - 1);
    const __m128i high = _mm_mulhi_epu16(halfWords, Splat16(kFactor));
    const __m128i low = _mm_mullo_epi16(halfWords, Splat16(kFactor));
    const __m128i minusOneUnlessCarry =
        _mm_cmpeq_epi16(_mm_subs_epu16(low, Splat16(~kOffset)), _mm_setzero_si128());
    return _mm_add_epi16(_mm_add_epi16(high, Splat16((kOffset >> 16) + 1)), minusOneUnlessCarry);
  }
};

struct Fixed214Decoding {
  using Source = PackedPixels<int16_t, const uint8_t>;

  static uint16_t Luma(int16_t value) { return Saturate(kLumaFrom214(value)); }
  static uint16_t Chroma(int16_t value) { return Saturate(kChromaFrom214(value)); }

 private:
  static uint16_t Saturate(int word) { return static_cast<uint16_t>(std::clamp(word, 0, 0xFFFF)); }
};

// Drops the word's low six bits, where the plain class rounds.
struct Fixed214DecodingKernel {
  using Source = Fixed214Decoding::Source;

  DA100_INLINE static PixelGroup Read(Source from) {
    const bool lumaIsOdd = from.chromaFirst;
    return SplitChroma(Codes(from, kLumaFrom214, lumaIsOdd), Codes(from + 8, kLumaFrom214, lumaIsOdd),
                       Codes(from, kChromaFrom214, !lumaIsOdd), Codes(from + 8, kChromaFrom214, !lumaIsOdd));
  }

 private:
  // Of the even or the odd samples of eight pixels.
  DA100_INLINE static __m128i Codes(Source from, LinearMap map, bool odd) {
    const __m128i factors = Splat32(odd ? map.factor << 16 : map.factor);
    const auto apply = [&](Source four) {
      const __m128i sums = _mm_add_epi32(_mm_madd_epi16(Load(four.bytes), factors), Splat32(map.offset));
      return _mm_srai_epi32(sums, map.shift + kWordBits - kCodeBits);
    };
    return Clamp16(_mm_packs_epi32(apply(from), apply(from + 4)), 0, kMaxCode);
  }
};

}  // namespace da100
