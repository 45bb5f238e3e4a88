// v210 packs the samples Cb Y Cr Y ... three to a 32-bit word, and pads a row to whole blocks of 48 pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace da100 {

struct V210Place {
  size_t byteOffset;  // of the word
  uint32_t phase;     // the bit of that word at which the sample starts: 0, 10 or 20
};

// The place of the first sample of the pixel pair that starts at `x`.
constexpr V210Place V210PlaceOf(uint32_t x) { return {size_t{2} * x / 3 * 4, 2 * x % 3 * 10}; }

constexpr size_t V210RowBytes(size_t width) { return (width + 47) / 48 * 128; }

}  // namespace da100
