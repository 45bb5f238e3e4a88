// The full raster: the resampler's 4:2:2 lines of 10-bit codes to R'G'B'.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/line_walk.h"
#include "formatters/common/rgb_out/plain_kernels.h"
#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

using CodeLine = PlanarLine<const uint16_t>;

// The coarse kernel reads the whole word, as a signed number.
constexpr int SignedCode(int word) { return static_cast<int16_t>(word); }
// Differs from MeanDown only for an odd negative sum, which SignedCode makes possible: -3 and 0
// give -1 here and -2 there.
constexpr int MeanTowardZero(int a, int b) { return (a + b) / 2; }

// `kScale` takes a word of the line to the kernel's scale.
template <class Encoder, class Kernel, SampleScale kScale>
struct PlainLines {
  static StageStatus Format(const FormatterInfo_t& info, CodeLine lines, uint8_t* dst, uint32_t firstLine,
                            uint32_t lineCount, const OutputLineInfo*) {
    const Kernel kernel{YCbCrToRgb(info.matrix601)};
    const PixelOrder order = PixelOrderOr(info.componentOrder, kArgb);
    const auto write = [&](CodeLine line, uint8_t* row) {
      // The run keeps the default groups, so chroma is not interpolated across their borders: of
      // the first 16 pixels, 13 lies between pairs 6 and 7, while 15 takes pair 7 alone.
      ConvertRun(Scaled<kScale>(SamplesOf(line)), {.end = info.width}, kernel, HostRow<Encoder>{row, order});
    };
    return WalkLines(info, lines, dst, firstLine, lineCount, info.width * kRgbPixelBytes<Encoder>, write);
  }
};

template <class Encoder, Mean kMean>
using CoarseLines = PlainLines<Encoder, CoarseKernel<kCodeBits, kMean>, SignedCode>;

template <class Encoder>
using FineLines = PlainLines<Encoder, FineKernel<>, LevelOfCode>;

template <class Encoder>
struct SimdLines {
  static StageStatus Format(const FormatterInfo_t& info, CodeLine lines, uint8_t* dst, uint32_t firstLine,
                            uint32_t lineCount, const OutputLineInfo*) {
    // Any other order ends the call with success and leaves dst as it was.
    if (!IsArgbOrBgra(info.componentOrder)) return kStageOk;
    const size_t width = info.width;
    const auto write = [&](CodeLine line, uint8_t* row) {
      const Sse2Kernel<Encoder> kernel(info);
      size_t x = 0;
      // ConvertGroup loads and stores 16 pixels whatever the width, so only whole groups may go to
      // it directly. A width of 40 gives two of them.
      for (; x + kGroupPixels <= width; x += kGroupPixels) {
        const CodeLine group = line + x;
        kernel.ConvertGroup(YCbCrGroup::From<kCodeToLevel>(group.y, group.y + 8, group.cb, group.cr),
                            row + x * kRgbPixelBytes<Encoder>);
      }
      // Here x is a multiple of kGroupPixels, as ConvertGathered requires. The rest, 8 pixels of
      // 40, passes through its local buffer, so nothing beyond the width is written; if no pixels
      // remain, it does nothing.
      kernel.ConvertGathered(Scaled<LevelOfCode>(SamplesOf(line)), x, width, row);
    };
    return WalkLines(info, lines, dst, firstLine, lineCount, width * kRgbPixelBytes<Encoder>, write);
  }
};

}  // namespace da100
