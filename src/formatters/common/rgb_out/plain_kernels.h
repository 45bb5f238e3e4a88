// Y'CbCr to R'G'B', pixel by pixel. A kernel takes a pixel's luma and the two chroma samples that the pixel
// lies between, which are the same for a pixel that has one of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/color_matrices.h"
#include "formatters/common/rgb_out/rgb_pixel.h"
#include "formatters/common/row_samples.h"

namespace da100 {

// What chroma adds to each component, or for green takes away.
struct ChromaTerms {
  int red, green, blue;
};

constexpr ChromaTerms TermsOf(const YCbCrToRgbMatrix& matrix, CbCr chroma, int neutral) {
  const int cb = chroma.cb - neutral;
  const int cr = chroma.cr - neutral;
  return {matrix.redCr * cr, matrix.greenCb * cb + matrix.greenCr * cr, matrix.blueCb * cb};
}

template <Mean kMean>
constexpr ChromaTerms MeanTerms(ChromaTerms a, ChromaTerms b) {
  return {kMean(a.red, b.red), kMean(a.green, b.green), kMean(a.blue, b.blue)};
}

// Adds the terms to `luma`, drops `kShift` fraction bits and clamps to codes of `kBits`.
template <int kBits, int kShift>
constexpr RgbLevels SumToLevels(int luma, ChromaTerms terms) {
  const auto level = [](int sum) {
    return static_cast<uint16_t>(std::clamp(sum >> kShift, 0, (1 << kBits) - 1) << (kWordBits - kBits));
  };
  return {level(luma + terms.red), level(luma - terms.green), level(luma + terms.blue)};
}

// The same for a luma code without fraction bits, to the nearest code.
template <int kBits, int kShift>
constexpr RgbLevels RoundToLevels(int luma, ChromaTerms terms) {
  return SumToLevels<kBits, kShift>((luma << kShift) + (1 << (kShift - 1)), terms);
}

// Takes codes of `kBits`, and rounds both the chroma mean and the result to such codes.
template <int kBits, Mean kMean>
struct CoarseKernel {
  RgbLevels operator()(int luma, CbCr left, CbCr right) const {
    const ChromaTerms terms = TermsOf(matrix, MeanChroma<kMean>(left, right), 1 << (kBits - 1));
    return RoundToLevels<kBits, kMatrixShift>(luma, terms);
  }

  YCbCrToRgbMatrix matrix;
};

// Takes levels, and forms the mean of the terms, so that it is rounded only with the result.
template <int kShift = kMatrixShift, Mean kMean = MeanDown>
struct FineKernel {
  RgbLevels operator()(int luma, CbCr left, CbCr right) const {
    const ChromaTerms terms = MeanTerms<kMean>(TermsOf(matrix, left, kNeutralChromaLevel),
                                               TermsOf(matrix, right, kNeutralChromaLevel));
    return RoundToLevels<kWordBits, kShift>(luma, terms);
  }

  YCbCrToRgbMatrix matrix;  // with `kShift` fraction bits
};

// Most operations interpolate chroma only within groups of kGroupPixels.
inline constexpr size_t kNoGroups = SIZE_MAX;

// Some pixels of a row. An odd one lies between its pair's chroma and the next pair's, unless it ends a group
// or the run.
struct PixelRun {
  bool LiesBetween(size_t x) const {
    return x % 2 == 1 && (x + 1) % groupPixels != 0 && (x + 1 < end || chromaGoesOn);
  }

  size_t first = 0;
  size_t end;
  size_t groupPixels = kGroupPixels;
  bool chromaGoesOn = false;  // for one more pair after the run
};

template <class Samples, class Kernel, class Encoder>
void ConvertRun(const Samples& samples, PixelRun run, const Kernel& kernel, const HostRow<Encoder>& row) {
  for (size_t x = run.first; x < run.end; ++x) {
    const size_t pair = x / 2;
    row.StorePixel(x,
                   kernel(samples.luma(x), samples.chroma(pair), samples.chroma(pair + run.LiesBetween(x))));
  }
}

}  // namespace da100
