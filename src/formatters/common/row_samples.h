// The Y'CbCr samples of one host row, wherever they come from and however they are scaled: `luma(x)` gives
// that of a pixel and `chroma(k)` those of a pair of pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/macroblock_walk.h"
#include "formatters/common/planar_line.h"

namespace da100 {

struct CbCr {
  int cb, cr;
};

template <class Luma, class Chroma>
struct RowSamples {
  Luma luma;
  Chroma chroma;
};

template <class Luma, class Chroma>
RowSamples(Luma, Chroma) -> RowSamples<Luma, Chroma>;

// `chromaStep` is 2 where Cb and Cr alternate in one line.
template <class Sample>
auto SamplesOf(PlanarLine<Sample> line, size_t chromaStep = 1) {
  return RowSamples{[=](size_t x) -> int { return line.y[x]; },
                    [=](size_t k) {
                      return CbCr{line.cb[k * chromaStep], line.cr[k * chromaStep]};
                    }};
}

inline auto SamplesOf(const YuvBlockRow& row, size_t pixels) {
  return RowSamples{[=](size_t x) -> int { return SampleOfBlockRow(row.leftLuma, row.rightLuma, pixels, x); },
                    [=](size_t k) {
                      return CbCr{row.cb[k], row.cr[k]};
                    }};
}

using SampleScale = int (*)(int);

template <SampleScale kLumaScale, SampleScale kChromaScale = kLumaScale, class Samples>
auto Scaled(Samples samples) {
  return RowSamples{[=](size_t x) { return kLumaScale(samples.luma(x)); },
                    [=](size_t k) {
                      const CbCr chroma = samples.chroma(k);
                      return CbCr{kChromaScale(chroma.cb), kChromaScale(chroma.cr)};
                    }};
}

using Mean = int (*)(int, int);

constexpr int MeanDown(int a, int b) { return (a + b) >> 1; }
constexpr int MeanUp(int a, int b) { return (a + b + 1) >> 1; }

template <Mean kMean>
constexpr CbCr MeanChroma(CbCr a, CbCr b) {
  return {kMean(a.cb, b.cb), kMean(a.cr, b.cr)};
}

// A row whose chroma lies between that of two others, which have its luma.
template <Mean kMean, class Samples>
auto Between(Samples above, Samples below) {
  return RowSamples{above.luma,
                    [=](size_t k) { return MeanChroma<kMean>(above.chroma(k), below.chroma(k)); }};
}

}  // namespace da100
