// The SSE2 reader of v210, which takes the six pixels of four words at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/yuv/readers.h"
#include "formatters/yuv10packed/v210_pixels.h"

namespace da100 {

struct V210Sse2Reader {
  using Source = V210Decoding::Source;

  static constexpr auto Levels = Sse2Levels;

  // Each step stores eight pixels, of which the next step replaces the last two.
  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels levels) {
    for (; from.slot == 0 && pixels >= 8; pixels -= 6, from.word += 16, to = to + 6) {
      // With the codes at the top of 16-bit lanes.
      const __m128i words = Load(from.word);
      const __m128i outer = _mm_mullo_epi16(words, SplatPair16(64, 4));  // Cb0 Cr0 Y1 Y2 Cr1 Cb2 Y4 Y5
      const __m128i middle = _mm_slli_epi32(words, 12);                  // -   Y0  -  Cb1 -  Y3  -  Cr2

      __m128i luma = Shuffle32<0, 2, 1, 3>(Pick32<0, 2, 1, 3>(middle, outer));  // - Y0 Y1 Y2 - Y3 Y4 Y5
      luma = ShuffleHigh16<1, 2, 3, 3>(luma);
      luma = _mm_srli_si128(luma, 2);
      Store(to.y, levels.Luma(ToCodes<kWordBits>(luma)));

      __m128i chroma = ShuffleLow16<0, 3, 1, 2>(Pick32<0, 2, 1, 3>(outer, middle));
      chroma = Shuffle32<0, 2, 1, 3>(chroma);  // Cb0 Cb2 - Cb1 Cr0 Cr1 - Cr2
      chroma = levels.Chroma(ToCodes<kWordBits>(ShuffleHigh16<0, 1, 3, 3>(ShuffleLow16<0, 3, 1, 1>(chroma))));
      StoreLow(to.cb, chroma);
      StoreHigh(to.cr, chroma);
    }
    PlainReader<V210Decoding>::Read(from, pixels, to, levels);
  }
};

}  // namespace da100
