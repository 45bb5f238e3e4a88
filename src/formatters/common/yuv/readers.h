// The two ways to turn a run of host pixels into the encoder's samples: pair by pair through a decoding, or
// group by group through an SSE2 kernel.
//
// A decoding names its `Source`, a pixel pointer, and has `Luma(element)` and `Chroma(element)`, which give a
// 16-bit word. A kernel names its `Source` and has `Read(Source)`, which gives a PixelGroup of 10-bit codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/input/sample_levels.h"
#include "formatters/common/yuv/pixel_group.h"
#include "formatters/common/yuv/pixel_pair.h"

namespace da100 {

template <class Decoding>
struct PlainReader {
  using Source = typename Decoding::Source;

  static constexpr auto Levels = PlainLevels;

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
