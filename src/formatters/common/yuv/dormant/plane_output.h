// FormatPlanes: host rows from a plane of luma bytes and one of interleaved Cb and Cr, of which every other
// row is used. The engine does not use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/chroma_schedule.h"
#include "formatters/common/line_walk.h"
#include "formatters/common/yuv/dormant/sparse_lines.h"
#include "formatters/common/yuv/output_rules.h"
#include "formatters/common/yuv/writers.h"

namespace da100 {

// Builds each host row from one luma line and two chroma lines whose mean gives the chroma. Write
// settles the geometry, SourceRowsOf and HostRow choose the rows, and WordsAt makes each pixel
// pair. The info and the placement are held by reference and must outlive the object.
template <class Encoding, bool kSimd, const OutputRules& kOutputRules>
class PlaneOutput {
 public:
  PlaneOutput(const FormatterInfo_t& info, const OutputLineInfo& placement, uint32_t lineCount)
      : info_(info),
        placement_(placement),
        lineCount_(static_cast<int>(lineCount)),
        scale_(kOutputRules.decimates ? info.resolution : RES_Full) {}

  void Write(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst) const {
    // Write has no status to return, so a chroma structure or resolution that it does not handle
    // leaves the host buffer untouched without a report.
    if (info_.chromaStructure != kChroma422 && info_.chromaStructure != kChroma420Lines) return;
    if (scale_ != RES_Full && scale_ != RES_Half && scale_ != RES_Quarter) return;
    if (kRules.fullResolutionOnly && info_.resolution != RES_Full) return;

    const size_t tightRowBytes = Target::TightRowBytes(info_.width / scale_);
    const size_t rowBytes = kRules.width == PlaneRules::kFromWidthInTightRows
                                ? tightRowBytes
                                : OutputRowBytes(info_, tightRowBytes);
    // This is the distance between lines in both planes as well as the picture width. Under
    // kFromRowBytes it follows the host row: at 2 bytes per pixel and scale 2, 1920 row bytes give
    // 1920 / 2 * 2 = 1920 columns and 960 output pixels.
    const ptrdiff_t width = kRules.width == PlaneRules::kFromRowBytes
                                ? rowBytes / Target::TightRowBytes(1) * scale_
                                : info_.width;
    const size_t pixels = width / scale_;
    // The SIMD variant takes every order but CCO_YCbYCr as chroma first. The flag is set on the
    // origin before the rows are derived from it.
    const bool chromaFirst = kSimd ? info_.componentOrder != CCO_YCbYCr : IsChromaFirst(info_);
    Target origin = Target::OfLines(info_, dst, &placement_);
    if constexpr (Target::kHasComponentOrder) origin.chromaFirst = chromaFirst;

    for (int row = 0; row < Rows(); ++row) {
      const SourceRows rows = SourceRowsOf(row);
      const Source source{luma + rows.luma * width, chroma + rows.chroma.above * width,
                          chroma + rows.chroma.below * width};
      const Target to = origin.Below(HostRow(row) * rowBytes, 0);
      to.ClearRowEnd(pixels, rowBytes);
      // The plain writer serves both variants. Pairs start at even x, so x * scale_ is even too
      // and falls on a Cb byte, with its Cr next to it.
      PlainWriter<Encoding>::template WritePairs<kWordBits>(
          pixels, to, [&](size_t x) { return WordsAt(source, x * scale_); });
    }
  }

 private:
  using Target = typename Encoding::Target;
  static constexpr PlaneRules kRules = kOutputRules.planes;

  // Line numbers within the planes, which Write multiplies by the width to get addresses.
  struct SourceRows {
    int luma;
    ChromaLines chroma;
  };
  struct Source {
    const uint8_t* luma;
    const uint8_t* chromaAbove;
    const uint8_t* chromaBelow;
  };

  bool Is420() const { return info_.chromaStructure == kChroma420Lines; }
  bool IsShifted() const { return Is420() && placement_.chromaPhase; }

  // The plain classes take every call for a whole picture.
  ChromaSchedule Schedule() const {
    return {
        Is420() ? SitingOf420(placement_.chromaPerRow, placement_.chromaPhase) : ChromaSiting::kOnEveryRow,
        lineCount_, !kSimd || placement_.atTopEdge, !kSimd || placement_.atBottomEdge};
  }

  int Rows() const { return scale_ == RES_Quarter ? lineCount_ / 2 : Schedule().Rows(); }

  // Quarter resolution keeps every other row of full resolution. Half resolution takes no means.
  SourceRows SourceRowsOf(int row) const {
    const int line = scale_ == RES_Quarter ? 2 * row : row;
    const int lumaStep = !Is420() && scale_ != RES_Full && info_.planeStepMode == 1 ? 1 : 2;
    const int chromaStep = !Is420() ? lumaStep : placement_.chromaPerRow ? 1 : 2;
    const auto [above, below] = Schedule().ForRow(line);
    // At half resolution both chroma lines are the lower one. The mean of two equal bytes is that
    // byte, so no separate path is needed.
    return {line * lumaStep, {(scale_ == RES_Half ? below : above) * chromaStep, below * chromaStep}};
  }

  // In pairs, the row step applies from one pair to the next: with a step of 2, rows 0, 1, 2, 3
  // land on 0, 1, 4, 5 instead of 0, 2, 4, 6.
  size_t HostRow(size_t row) const {
    const bool inPairs = scale_ == RES_Quarter && (kSimd || (IsShifted() && !placement_.chromaPerRow));
    return inPairs ? row / 2 * 2 * placement_.rowStep + row % 2 : row * placement_.rowStep;
  }

  // The output pair that starts at column `x` of the planes.
  SamplePair WordsAt(const Source& source, size_t x) const {
    const bool converts = kRules.converts && info_.convertColor;
    if (kRules.keepsHalfStep && !converts) {
      // The sum of two bytes needs 9 bits and is passed on whole, which keeps the half: 100 and
      // 101 give 201, where the rounded mean would be 101.
      const auto mean = [&](size_t at) { return ToWord<9>(source.chromaAbove[at] + source.chromaBelow[at]); };
      return {ToWord<kByteBits>(source.luma[x]), mean(x), ToWord<kByteBits>(source.luma[x + 1]), mean(x + 1)};
    }
    SamplePair bytes = BytesAt(source, x, x + scale_);
    if (converts) {
      bytes = ConvertSamples<kByteBits>(info_, bytes);
      // Thinned out, the second pixel is converted with the chroma of the pair that it comes from.
      if (scale_ == RES_Half || (scale_ == RES_Quarter && !IsShifted())) {
        bytes.y1 = ConvertSamples<kByteBits>(info_, BytesAt(source, x + scale_, x + scale_)).y1;
      }
    }
    return LimitedIf(PlaneRules::kLimitAfterConversion, bytes).Map(ToWord<kByteBits>);
  }

  // Chroma comes from columns x and x + 1; secondPixel moves only the second luma sample. A caller
  // that needs the second pixel's own chroma must ask again with x moved.
  static SamplePair BytesAt(const Source& source, size_t x, size_t secondPixel) {
    const auto mean = [&](size_t at) {
      return MeanRoundedUp(source.chromaAbove[at], source.chromaBelow[at]);
    };
    return LimitedIf(PlaneRules::kLimitBeforeConversion,
                     {source.luma[x], mean(x), source.luma[secondPixel], mean(x + 1)});
  }

  // The rules name one point at which to clamp, so at most one of the two calls, before or after
  // conversion, has an effect. Luma and chroma get the same range.
  static SamplePair LimitedIf(PlaneRules::Limit limit, SamplePair bytes) {
    if (kRules.limit != limit) return bytes;
    return bytes.Map([](uint16_t byte) { return std::clamp<uint16_t>(byte, kMinVideoByte, kMaxVideoByte); });
  }

  const FormatterInfo_t& info_;
  const OutputLineInfo& placement_;
  int lineCount_;
  DF_Resolution_t scale_;
};

}  // namespace da100
