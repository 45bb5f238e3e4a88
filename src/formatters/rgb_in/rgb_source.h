// R'G'B' host pixels that are to become Y'CbCr. Levels stay as they are: grey 64 is Y' 64.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/host_surface.h"
#include "formatters/common/input/line_walk.h"
#include "formatters/common/pixel_order.h"

namespace da100 {

template <class Component>
Component ComponentAt(const uint8_t* pixels, size_t index) {
  Component component;
  std::memcpy(&component, pixels + index * sizeof component, sizeof component);
  return component;
}

// Each type of component as a 16-bit word. 2.14 is full range: 0.0 is word 0 and 1.0 is word 65535.
constexpr uint16_t WordOf(uint8_t component) { return static_cast<uint16_t>(component << 8); }
constexpr uint16_t WordOf(uint16_t component) { return component; }
constexpr uint16_t WordOf(int16_t fixed214) {
  return static_cast<uint16_t>(std::clamp((fixed214 * 65535 + (1 << 13)) >> 14, 0, 65535));
}

// Points at a pixel of four components, and tells how it is to be converted.
template <class Component>
struct RgbSource {
  static constexpr size_t kPixelBytes = 4 * sizeof(Component);

  static constexpr size_t BytesInAllPlanes(size_t rowBytes) { return rowBytes; }

  static HostSurface<RgbSource> OfFrame(const FormatterInfo_t& info, const uint8_t* src,
                                        const InputLineOptions&) {
    return {info,
            {src, info.componentOrder == CCO_ARGB, info.matrix601, info.tentFilter},
            InputRowBytes(info, info.width * kPixelBytes)};
  }

  explicit operator bool() const { return bytes; }
  RgbSource operator+(size_t pixels) const { return Below(pixels * kPixelBytes, 0); }
  RgbSource Below(size_t rowOffset, size_t fieldOffset) const {
    return {bytes + rowOffset + fieldOffset, alphaFirst, matrix601, tentFilter};
  }

  PixelOrder Order() const { return alphaFirst ? kArgb : kBgra; }

  const uint8_t* bytes;
  bool alphaFirst;
  bool matrix601;
  bool tentFilter;
};

}  // namespace da100
