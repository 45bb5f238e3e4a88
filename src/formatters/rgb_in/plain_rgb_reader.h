// The plain classes' way from R'G'B' to Y'CbCr: components are rounded to the codec's depth before the
// matrix, and chroma is clipped before it is filtered.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/color_matrices.h"
#include "formatters/common/input/sample_levels.h"
#include "formatters/rgb_in/rgb_source.h"

namespace da100 {

// Ints leave room for values below 0 or above the codec's range until the reader clips them.
struct YCbCrPixel {
  int y, cb, cr;
};

// Neither clipped nor centred.
template <class Component>
YCbCrPixel RGBToYCbCr(const uint8_t* pixel, PixelOrder order, bool matrix601, int bitDepth) {
  const auto code = [&](size_t index) {
    return RoundWord(WordOf(ComponentAt<Component>(pixel, index)), bitDepth);
  };
  const int red = code(order.red), green = code(order.green), blue = code(order.blue);
  // Adding half of kMatrixOne makes the shift round to the nearest. Chroma sums can be negative,
  // and the shift then rounds downwards from that half in the same way.
  const auto weigh = [&](RgbWeights weights) {
    return (weights.red * red + weights.green * green + weights.blue * blue + kMatrixOne / 2) >> kMatrixShift;
  };
  const RgbToYCbCrMatrix matrix = RgbToYCbCr(matrix601);
  // The middle of the range: 512 at ten bits, 128 at eight.
  const int neutral = 1 << (bitDepth - 1);
  return {weigh(matrix.y), weigh(matrix.cb) + neutral, weigh(matrix.cr) + neutral};
}

// Writes two samples of each component, but the second pixel's chroma only for `both`.
template <class Component>
void RGBPairToYCbCr(const uint8_t* pixels, PixelOrder order, int* y, int* cb, int* cr, bool matrix601,
                    int bitDepth, bool both) {
  for (size_t i = 0; i < 2; ++i) {
    const YCbCrPixel pixel =
        RGBToYCbCr<Component>(pixels + i * RgbSource<Component>::kPixelBytes, order, matrix601, bitDepth);
    y[i] = pixel.y;
    // The second luma is stored before this exit, so both lumas are always written, while cb[1]
    // and cr[1] keep what the caller put there.
    if (i > 0 && !both) break;
    cb[i] = pixel.cb;
    cr[i] = pixel.cr;
  }
}

inline constexpr auto RGBPairToYCbCr_UCHAR = RGBPairToYCbCr<uint8_t>;
inline constexpr auto RGBPairToYCbCr_16 = RGBPairToYCbCr<uint16_t>;
inline constexpr auto RGBPairToYCbCr_USHORT_2_14 = RGBPairToYCbCr<int16_t>;

template <class Component, auto kConvertPair>
struct PlainRgbReader {
  using Source = RgbSource<Component>;

  static constexpr auto Levels = PlainLevels;

  // The first pixel stands in for its own left neighbour.
  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels& levels) {
    // ReadOn converts the left neighbour before it looks at the count, so an empty line must not
    // get that far.
    if (pixels > 0) ReadOn(from, from, pixels, to, levels);
  }

  // For a run that continues a line: `leftNeighbour` is the pixel just before `from`, and must be
  // readable even when the tent filter is off.
  static void ReadOn(Source leftNeighbour, Source from, size_t pixels, PlanarLine<int16_t> to,
                     const SampleLevels& levels) {
    const PixelOrder order = from.Order();
    YCbCrPixel left = RGBToYCbCr<Component>(leftNeighbour.bytes, order, from.matrix601, levels.bitDepth);
    const auto chroma = [&](int before, const int(&pair)[2]) {
      const auto clip = [&](int value) { return levels.chroma.Clip(value); };
      // Weights 1, 2, 1 around the even pixel: 100, 200 and 200 give (100 + 400 + 200) / 4 = 175.
      // Without the filter the even pixel's chroma is taken alone.
      return levels.Centre(from.tentFilter ? (clip(before) + 2 * clip(pair[0]) + clip(pair[1])) / 4
                                           : clip(pair[0]));
    };
    // Works in whole pairs, so with five pixels the fifth is not written.
    for (size_t x = 0; x + 2 <= pixels; x += 2) {
      // Unfiltered, the second chroma is never computed; the zeros keep the copy into `left`
      // defined, and nothing then uses them.
      int y[2], cb[2] = {}, cr[2] = {};
      kConvertPair((from + x).bytes, order, y, cb, cr, from.matrix601, levels.bitDepth, from.tentFilter);
      to.y[x] = levels.Centre(levels.luma.Clip(y[0]));
      to.y[x + 1] = levels.Centre(levels.luma.Clip(y[1]));
      to.cb[x / 2] = chroma(left.cb, cb);
      to.cr[x / 2] = chroma(left.cr, cr);
      // Kept unclipped, since the filter clips its left value when it uses it.
      left = {y[1], cb[1], cr[1]};
    }
  }
};

}  // namespace da100
