// 10-in-16 Y'CbCr 4:2:2: a word for each sample, with its code in the top ten bits.
#pragma once

#include <cstdint>

#include "formatters/common/yuv/packed_pixels.h"

namespace da100 {

struct Top10Encoding {
  using Target = PackedPixels<uint16_t>;

  template <int kBits>
  static uint16_t Luma(uint16_t sample) {
    return ToWord<kBits>(sample);
  }
  template <int kBits>
  static uint16_t Chroma(uint16_t sample) {
    return Luma<kBits>(sample);
  }
};

struct Top10EncodingKernel {
  using Encoding = Top10Encoding;

  template <int kBits>
  DA100_INLINE static void Write(const PixelGroup& group, Encoding::Target to) {
    constexpr int kMax = kBits == kByteBits ? ToWord<kByteBits>(kMaxVideoByte) : kMaxVideoWord;
    const PixelGroup words =
        group.Map([](__m128i samples) { return ClampU16(ToWords<kBits>(samples), kMinVideoWord, kMax); });
    StoreInterleaved(to.bytes, Interleave(words, to.chromaFirst));
  }
};

struct Top10Decoding {
  using Source = PackedPixels<uint16_t, const uint8_t>;

  static uint16_t Luma(uint16_t word) { return word; }
  static uint16_t Chroma(uint16_t word) { return word; }
};

// Drops the low six bits, where the plain class rounds.
struct Top10DecodingKernel {
  using Source = Top10Decoding::Source;

  DA100_INLINE static PixelGroup Read(Source from) {
    const auto codes = [&](int i) { return ToCodes<kWordBits>(Load(from.bytes + 16 * i)); };
    return Deinterleave({{codes(0), codes(1), codes(2), codes(3)}}, from.chromaFirst);
  }
};

}  // namespace da100
