// Both packed layouts hold the 10-bit codes as they are.
#pragma once

#include <cstdint>

#include "formatters/common/yuv/pixel_pair.h"

namespace da100 {

template <class Pixels>
struct CodeEncoding {
  using Target = Pixels;

  template <int kBits>
  static uint16_t Luma(uint16_t sample) {
    return ToCode<kBits>(sample);
  }
  template <int kBits>
  static uint16_t Chroma(uint16_t sample) {
    return Luma<kBits>(sample);
  }
};

template <class Pixels>
struct CodeDecoding {
  using Source = Pixels;

  static uint16_t Luma(uint16_t code) { return ToWord<kCodeBits>(code); }
  static uint16_t Chroma(uint16_t code) { return Luma(code); }
};

}  // namespace da100
