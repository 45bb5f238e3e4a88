// Reads v210 one block row at a time, for FormatBlocks. The engine does not use it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/yuv/readers.h"
#include "formatters/yuv10packed/v210_pixels.h"

namespace da100 {

// Reads `count` pixels that start at bit `phase` of the first word. Returns the phase of the next pixel.
inline uint32_t UnpackV210Group(const uint8_t* words, uint32_t phase, PlanarLine<int16_t> to, size_t count,
                                const SampleLevels& levels) {
  const V210Decoding::Source from{words, V210SlotOfPhase(phase)};
  PlainReader<V210Decoding>::Read(from, count, to, levels);
  return static_cast<uint32_t>((from + count).slot * kCodeBits);
}

struct V210BlockReader {
  using Source = V210Decoding::Source;

  static constexpr auto Levels = PlainLevels;

  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels& levels) {
    constexpr size_t kBlockPixels = 8;
    auto phase = static_cast<uint32_t>(from.slot * kCodeBits);
    for (size_t x = 0; x < pixels; x += kBlockPixels) {
      phase = UnpackV210Group((from + x).word, phase, to + x, kBlockPixels, levels);
    }
  }
};

}  // namespace da100
