// A plane of luma bytes and one of interleaved Cb and Cr to R'G'B'. The engine does not use them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/byte_line_walk.h"
#include "formatters/common/dormant/band_walk.h"
#include "formatters/common/line_walk.h"
#include "formatters/common/rgb_out/dormant/plane_matrices.h"
#include "formatters/common/rgb_out/plain_kernels.h"

namespace da100 {

// A family's rule derives from this one and hides what differs.
struct PlaneRule {
  // A single line is written, though rows come in pairs, if it lies above the first chroma line.
  static constexpr bool kWritesLoneTopRow = false;

  // The plain class.
  static constexpr bool kChromaGoesOn = false;  // see PixelRun

  // The SIMD class.
  static constexpr OtherChroma kOtherChroma = OtherChroma::kIgnored;
  static constexpr SampleScale kLumaScale = LevelOfByte;
};

// Takes bytes. Each product of a pixel between two chroma samples is halved toward zero.
struct PlainPlaneKernel {
  RgbLevels operator()(int luma, CbCr left, CbCr right) const {
    const int cb = left.cb + right.cb - 2 * kMidByte;
    const int cr = left.cr + right.cr - 2 * kMidByte;
    return RoundToLevels<kByteBits, kPlaneMatrixShift>(
        luma,
        {matrix.redCr * cr / 2, matrix.greenCb * cb / 2 + matrix.greenCr * cr / 2, matrix.blueCb * cb / 2});
  }

  PlaneMatrix matrix;
};

// Planes need no Init.
inline StageStatus CheckPlaneArguments(const FormatterInfo_t& info, const uint8_t* luma,
                                       const uint8_t* chroma, const uint8_t* dst,
                                       const OutputLineInfo* placement) {
  if (!luma || !chroma || !dst || !placement) return kStageNullArgument;
  return info.rgbMatrixIndex < kYCbCrToRGBMatrixTable.size() ? kStageOk : kStageNotSupported;
}

template <class Rule, class Write>
StageStatus WalkRgbPlanes(const FormatterInfo_t& info, const uint8_t* luma, const uint8_t* chroma,
                          ptrdiff_t lineBytes, uint8_t* dst, size_t rowBytes, uint32_t lineCount,
                          const OutputLineInfo& placement, Write write) {
  ChromaSchedule schedule = ScheduleOf(info, lineCount, placement);
  if (Rule::kWritesLoneTopRow && lineCount == 1 && schedule.siting == ChromaSiting::kOnOddRows &&
      schedule.atTopEdge) {
    schedule.siting = ChromaSiting::kOnEveryRow;
  }
  return WalkBand(BandOfPlanes(info, luma, chroma, lineBytes, placement), schedule, dst,
                  rowBytes * placement.rowStep, write);
}

// Fills whole host rows.
template <class Encoder, class Rule>
struct PlainPlanes {
  static StageStatus Format(const FormatterInfo_t& info, const uint8_t* luma, const uint8_t* chroma,
                            uint8_t* dst, uint32_t lineCount, const OutputLineInfo* placement) {
    if (const StageStatus status = CheckPlaneArguments(info, luma, chroma, dst, placement)) return status;
    if (!TakesChroma(info.chromaStructure, OtherChroma::kIgnored)) return kStageOk;

    const size_t rowBytes = OutputRowBytes(info, info.width * kRgbPixelBytes<Encoder>);
    const size_t pixels = rowBytes / kRgbPixelBytes<Encoder>;
    const PixelRun run{.end = pixels, .groupPixels = kNoGroups, .chromaGoesOn = Rule::kChromaGoesOn};
    const PlainPlaneKernel kernel{kYCbCrToRGBMatrixTable[info.rgbMatrixIndex]};
    const PixelOrder order = PixelOrderOr(info.componentOrder, kBgra);
    const auto write = [&](auto above, auto below, uint8_t* row) {
      ConvertRun(Between<MeanDown>(above, below), run, kernel, HostRow<Encoder>{row, order});
    };
    return WalkRgbPlanes<Rule>(info, luma, chroma, pixels, dst, rowBytes, lineCount,
                               AsWholePicture(*placement), write);
  }
};

// Stretching chroma puts its neutral value half a code off, which tints greys.
template <class Encoder, class Rule = PlaneRule>
struct SimdPlanes {
  static StageStatus Format(const FormatterInfo_t& info, const uint8_t* luma, const uint8_t* chroma,
                            uint8_t* dst, uint32_t lineCount, const OutputLineInfo* placement) {
    if (const StageStatus status = CheckPlaneArguments(info, luma, chroma, dst, placement)) return status;
    if (!TakesChroma(info.chromaStructure, Rule::kOtherChroma)) return StatusOf(Rule::kOtherChroma);

    const size_t rowBytes = VectorRowBytes(info, info.width * kRgbPixelBytes<Encoder>);
    const size_t pixels = std::min<size_t>(info.width, rowBytes / kRgbPixelBytes<Encoder>);
    const FineKernel<kSimdPlaneMatrixShift, MeanUp> kernel{kYCbCrToRGBMatrixQ13[info.rgbMatrixIndex]};
    const PixelOrder order = PixelOrderOr(info.componentOrder, kArgb);
    const auto write = [&](auto above, auto below, uint8_t* row) {
      ConvertRun(Scaled<Rule::kLumaScale, StretchedLevelOfByte>(Between<MeanUp>(above, below)),
                 {.end = pixels, .groupPixels = kNoGroups}, kernel,
                 HostRow<Encoder>{row, order, Encoder::kOpaque});
    };
    return WalkRgbPlanes<Rule>(info, luma, chroma, WholeGroupPixels(info), dst, rowBytes, lineCount,
                               *placement, write);
  }
};

}  // namespace da100
