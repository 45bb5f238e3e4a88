// R'G'B' host pixels. The kernels deliver levels: 10-bit codes times 64, with their fraction, so that black
// is 4096 and white 60160. A layout's encoder turns a level into a host component, and has
//   Component                    its type,
//   kOpaque                      the alpha of an opaque pixel,
//   Component Encode(uint16_t)   for one level,
// and for eight at once what sse2_kernel.h asks of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/pixel_order.h"
#include "formatters/common/sample_scales.h"

namespace da100 {

inline constexpr int kMaxLevel = (1 << kWordBits) - 1;
inline constexpr int kNeutralChromaLevel = 1 << (kWordBits - 1);

// The shifts that turn a block's sample and a 10-bit code into a level.
inline constexpr int kBlockSampleToLevel = kWordBits - kBlockBits;
inline constexpr int kCodeToLevel = kWordBits - kCodeBits;

constexpr int CodeOfBlockSample(int sample) { return sample >> (kBlockBits - kCodeBits); }

// Bits that do not fit a level are dropped.
constexpr int LevelOfBlockSample(int sample) { return static_cast<uint16_t>(sample << kBlockSampleToLevel); }
constexpr int LevelOfCode(int code) { return static_cast<uint16_t>(code << kCodeToLevel); }
constexpr int LevelOfByte(int byte) { return byte << (kWordBits - kByteBits); }

// 255 becomes the highest level.
constexpr int StretchedLevelOfByte(int byte) { return byte * 257; }

struct RgbLevels {
  uint16_t red, green, blue;
};

template <class Encoder>
inline constexpr size_t kRgbPixelBytes = 4 * sizeof(typename Encoder::Component);

// A host row, to be written pixel by pixel. The plain classes leave its alpha at 0.
template <class Encoder>
struct HostRow {
  using Component = typename Encoder::Component;

  void StorePixel(size_t x, RgbLevels levels) const {
    Component pixel[4];
    pixel[order.alpha] = alpha;
    pixel[order.red] = Encoder::Encode(levels.red);
    pixel[order.green] = Encoder::Encode(levels.green);
    pixel[order.blue] = Encoder::Encode(levels.blue);
    const size_t bytes = order.components * sizeof(Component);
    std::memcpy(start + x * bytes, pixel, bytes);
  }

  uint8_t* start;
  PixelOrder order;
  Component alpha = 0;
};

}  // namespace da100
