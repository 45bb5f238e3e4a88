// Two neighbouring pixels with the chroma that they share: the unit of the portable Y'CbCr code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "formatters/common/row_samples.h"
#include "formatters/common/sample_scales.h"

namespace da100 {

// From the scale `kBits`. Bits that do not fit are dropped.
template <int kBits>
constexpr uint16_t ToWord(uint16_t sample) {
  return static_cast<uint16_t>(sample << (kWordBits - kBits));
}

template <int kBits>
constexpr uint16_t ToCode(uint16_t sample) {
  return ToWord<kBits>(sample) >> (kWordBits - kCodeBits);
}

// Every order but this one counts as Y0 Cb Y1 Cr.
constexpr bool IsChromaFirst(const FormatterInfo_t& info) { return info.componentOrder == CCO_CbYCrY; }

template <class T>
struct PixelPair {
  using HostOrder = std::array<T, 4>;

  static constexpr PixelPair FromHost(const HostOrder& e, bool chromaFirst) {
    return chromaFirst ? PixelPair{e[1], e[0], e[3], e[2]} : PixelPair{e[0], e[1], e[2], e[3]};
  }
  constexpr HostOrder ToHost(bool chromaFirst) const {
    return chromaFirst ? HostOrder{cb, y0, cr, y1} : HostOrder{y0, cb, y1, cr};
  }

  template <class Luma, class Chroma>
  constexpr auto Map(Luma luma, Chroma chroma) const -> PixelPair<decltype(luma(T{}))> {
    return {luma(y0), chroma(cb), luma(y1), chroma(cr)};
  }
  template <class Function>
  constexpr auto Map(Function function) const {
    return Map(function, function);
  }

  T y0, cb, y1, cr;
};

using SamplePair = PixelPair<uint16_t>;

constexpr SamplePair SamplePairOf(int y0, int cb, int y1, int cr) {
  return PixelPair<int>{y0, cb, y1, cr}.Map([](int sample) { return static_cast<uint16_t>(sample); });
}

// The pair of pixels `x` and `x + distance`, with the chroma of the first.
template <class Luma, class Chroma>
SamplePair PairAt(const RowSamples<Luma, Chroma>& samples, size_t x, size_t distance = 1) {
  const CbCr chroma = samples.chroma(x / 2);
  return SamplePairOf(samples.luma(x), chroma.cb, samples.luma(x + distance), chroma.cr);
}

}  // namespace da100
