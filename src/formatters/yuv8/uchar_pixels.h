// 8-bit Y'CbCr 4:2:2: a byte for each sample, the top eight bits of its code.
#pragma once

#include <algorithm>
#include <cstdint>

#include "formatters/common/yuv/packed_pixels.h"

namespace da100 {

// Half of the lowest bit of a byte, on the scale `kBits`.
template <int kBits>
inline constexpr int kHalfByteStep = (1 << (kBits - kByteBits)) / 2;

struct UcharEncoding {
  using Target = PackedPixels<uint8_t>;

  template <int kBits>
  static uint8_t Luma(uint16_t sample) {
    const int rounded = sample + kHalfByteStep<kBits>;
    // A line sample is rounded in 16 bits, so that -1 and -2 come out black.
    const int kept = kBits == kCodeBits ? rounded & 0xFFFF : rounded;
    return static_cast<uint8_t>(std::min(kept >> (kBits - kByteBits), 255));
  }
  template <int kBits>
  static uint8_t Chroma(uint16_t sample) {
    return Luma<kBits>(sample);
  }
};

struct UcharEncodingKernel {
  using Encoding = UcharEncoding;

  template <int kBits>
  DA100_INLINE static void Write(const PixelGroup& group, Encoding::Target to) {
    const PixelGroup rounded = group.Map([](__m128i samples) {
      samples = _mm_add_epi16(samples, Splat16(kHalfByteStep<kBits>));
      // Block samples are signed.
      return kBits == kBlockBits ? _mm_srai_epi16(samples, kBits - kByteBits)
                                 : _mm_srli_epi16(samples, kBits - kByteBits);
    });
    StoreGroupBytes(to.bytes, rounded, to.chromaFirst, [](__m128i bytes) {
      return _mm_min_epu8(_mm_max_epu8(bytes, _mm_set1_epi8(kMinVideoByte)),
                          _mm_set1_epi8(static_cast<char>(kMaxVideoByte)));
    });
  }
};

struct UcharDecoding {
  using Source = PackedPixels<uint8_t, const uint8_t>;

  static uint16_t Luma(uint8_t byte) { return ToWord<kByteBits>(byte); }
  static uint16_t Chroma(uint8_t byte) { return Luma(byte); }
};

struct UcharDecodingKernel {
  using Source = UcharDecoding::Source;

  DA100_INLINE static PixelGroup Read(Source from) {
    return LoadGroupBytes(from.bytes, from.chromaFirst).Map([](__m128i bytes) {
      return _mm_slli_epi16(bytes, kCodeBits - kByteBits);
    });
  }
};

}  // namespace da100
