// The two ways to turn a run of host pixels into the encoder's samples: pair by pair through a decoding, or
// group by group through an SSE2 kernel.
//
// A decoding names its `Source`, a pixel pointer, and has `Luma(element)` and `Chroma(element)`, which give a
// 16-bit word. A kernel names its `Source` and has `Read(Source)`, which gives a PixelGroup of 10-bit codes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/yuv/pixel_group.h"
#include "formatters/common/yuv/pixel_pair.h"

namespace da100 {

// The samples that a reader delivers: rounded to `bitDepth`, clipped, less the mid level.
struct SampleLevels {
  SampleLevels(int depth, ClipLimits clipLimits, bool keepUnsigned)
      : bitDepth(depth), limits(clipLimits), midLevel(keepUnsigned ? 0 : 1 << (depth - 1)) {}

  int16_t Luma(uint16_t word) const { return Sample(word, limits.lumaMin, limits.lumaMax); }
  int16_t Chroma(uint16_t word) const { return Sample(word, limits.chromaMin, limits.chromaMax); }

  // From 10-bit codes, for a depth of 10 or 8.
  DA100_INLINE __m128i Luma(__m128i codes) const { return Samples(codes, limits.lumaMin, limits.lumaMax); }
  DA100_INLINE __m128i Chroma(__m128i codes) const {
    return Samples(codes, limits.chromaMin, limits.chromaMax);
  }

  int bitDepth;  // 1..16
  ClipLimits limits;
  int midLevel;

 private:
  int16_t Sample(uint32_t word, int min, int max) const {
    const int value = static_cast<int>(((word << bitDepth) + 0x8000) >> kWordBits);
    return static_cast<int16_t>((value > max ? max : std::max(value, min)) - midLevel);
  }

  DA100_INLINE __m128i Samples(__m128i codes, int min, int max) const {
    if (bitDepth != kCodeBits) codes = _mm_srli_epi16(_mm_add_epi16(codes, Splat16(2)), 2);
    return _mm_sub_epi16(Clamp16(codes, min, max), Splat16(midLevel));
  }
};

// The SIMD classes take every depth but 10 for 8.
inline SampleLevels Sse2Levels(const FormatterInfo_t& info, bool keepUnsigned) {
  return {info.bitDepth == kCodeBits ? kCodeBits : kByteBits, info.clipLimits, keepUnsigned};
}

template <class Decoding>
struct PlainReader {
  using Source = typename Decoding::Source;

  static SampleLevels Levels(const FormatterInfo_t& info, bool keepUnsigned) {
    return {std::clamp<int>(info.bitDepth, 1, kWordBits), info.clipLimits, keepUnsigned};
  }

  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels levels) {
    for (size_t x = 0; x + 2 <= pixels; x += 2) {
      const SamplePair words = (from + x).ReadPair().Map(Decoding::Luma, Decoding::Chroma);
      to.y[x] = levels.Luma(words.y0);
      to.y[x + 1] = levels.Luma(words.y1);
      to.cb[x / 2] = levels.Chroma(words.cb);
      to.cr[x / 2] = levels.Chroma(words.cr);
    }
  }
};

template <class Kernel>
struct Sse2Reader {
  using Source = typename Kernel::Source;

  static constexpr auto Levels = Sse2Levels;

  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels levels) {
    size_t x = 0;
    for (; x + kGroupPixels <= pixels; x += kGroupPixels) ReadGroup(from + x, to + x, levels);
    if (const size_t rest = pixels / 2 * 2 - x) {
      typename Source::Scratch scratch;
      StagedLine<int16_t, kGroupPixels> staged;
      (from + x).CopyTo(scratch.template Pixels<uint8_t>(from.chromaFirst), rest);
      ReadGroup(scratch.template Pixels<const uint8_t>(from.chromaFirst), staged.Line(), levels);
      staged.Line().CopyTo(to + x, rest);
    }
  }

 private:
  DA100_INLINE static void ReadGroup(Source from, PlanarLine<int16_t> to, const SampleLevels& levels) {
    const PixelGroup codes = Kernel::Read(from);
    Store(to.y, levels.Luma(codes.leftLuma));
    Store(to.y + 8, levels.Luma(codes.rightLuma));
    Store(to.cb, levels.Chroma(codes.cb));
    Store(to.cr, levels.Chroma(codes.cr));
  }
};

}  // namespace da100
