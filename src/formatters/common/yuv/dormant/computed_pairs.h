// For the operations that work out each pixel pair on its own. The engine uses none of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/yuv/pixel_pair.h"
#include "pipeline/color_conversion.h"

namespace da100 {

// Between BT.709 and BT.601, if the host asks for it.
template <int kBits>
SamplePair ConvertSamples(const FormatterInfo_t& info, SamplePair pair) {
  if (!info.convertColor) return pair;
  const YCbCrPair converted = ConvertPair(info.colorSpace, {pair.y0, pair.y1, pair.cb, pair.cr}, kBits);
  return SamplePairOf(converted.y0, converted.cb, converted.y1, converted.cr);
}

// Hands `pairAt(x)` to a writer piece by piece, so that the writer's own limits hold.
template <class Writer, int kBits, class PairSource>
void WriteStagedPairs(size_t pixels, typename Writer::Target row, PairSource pairAt) {
  constexpr size_t kPiece = 48;  // whole groups and whole v210 words
  for (size_t start = 0; start < pixels; start += kPiece) {
    const size_t count = std::min(kPiece, pixels - start) / 2 * 2;
    StagedLine<uint16_t, kPiece> staged;
    for (size_t x = 0; x < count; x += 2) {
      const SamplePair pair = pairAt(start + x);
      staged.y[x] = pair.y0;
      staged.y[x + 1] = pair.y1;
      staged.cb[x / 2] = pair.cb;
      staged.cr[x / 2] = pair.cr;
    }
    Writer::template WriteLine<kBits>(staged.Line(), count, row + start);
  }
}

}  // namespace da100
