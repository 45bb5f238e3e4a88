// A plane of luma bytes and one of interleaved Cb and Cr to a Y'CbCr host buffer. The engine does not use
// them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/byte_line_walk.h"
#include "formatters/common/dormant/band_walk.h"
#include "formatters/common/line_walk.h"
#include "formatters/common/yuv/dormant/computed_pairs.h"
#include "formatters/common/yuv/output_rules.h"
#include "formatters/common/yuv/writers.h"

namespace da100 {

// Lives for one call.
template <class Encoding, bool kSimd, const OutputRules& kOutputRules>
class YuvPlanes {
 public:
  YuvPlanes(const FormatterInfo_t& info, const OutputLineInfo& placement)
      : info_(info),
        placement_(kSimd ? placement : AsWholePicture(placement)),
        scale_(kOutputRules.decimates ? info.resolution : RES_Full) {}

  StageStatus Format(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, uint32_t lineCount) const {
    if (!TakesChroma(info_.chromaStructure, OtherChroma::kIgnored)) return kStageOk;
    if (scale_ != RES_Full && scale_ != RES_Half && scale_ != RES_Quarter) return kStageOk;
    if (kRules.fullResolutionOnly && info_.resolution != RES_Full) return kStageOk;

    Target origin = Target::OfLines(info_, dst, &placement_);
    if constexpr (kSimd && Target::kHasComponentOrder)
      origin.chromaFirst = info_.componentOrder != CCO_YCbYCr;

    // Quarter resolution keeps the first of every two rows. Half resolution takes no means.
    const size_t linesPerRow = scale_ == RES_Quarter ? 2 : 1;
    const auto write = [&](auto above, auto below, size_t line) {
      if (line % linesPerRow != 0 || line + linesPerRow > lineCount) return;
      WriteRow(scale_ == RES_Half ? below : above, below,
               origin.Below(HostRowOf(line / linesPerRow) * RowBytes(), 0));
    };
    return WalkBand(BandOfPlanes(info_, luma, chroma, LineBytes(), placement_),
                    ScheduleOf(info_, lineCount, placement_), write);
  }

 private:
  using Target = typename Encoding::Target;
  static constexpr PlaneRules kRules = kOutputRules.planes;

  bool Is420() const { return info_.chromaStructure == kChroma420Lines; }
  bool IsShifted() const { return Is420() && placement_.chromaPhase; }

  size_t RowBytes() const {
    const size_t tight = Target::TightRowBytes(info_.width / scale_);
    return kRules.width == PlaneRules::kFromWidthInTightRows ? tight : OutputRowBytes(info_, tight);
  }

  size_t RowPixels() const {
    if (kRules.width == PlaneRules::kFromRowBytes) return RowBytes() / Target::TightRowBytes(1);
    return info_.width / scale_;
  }

  // Planes of half height lack the lines that a reduced picture would skip.
  size_t LineBytes() const {
    const size_t width = kSimd ? WholeGroupPixels(info_) : RowPixels() * scale_;
    return !Is420() && scale_ != RES_Full && info_.planeStepMode == 1 ? width / 2 : width;
  }

  // At quarter resolution the row step may hold from one pair of rows to the next only.
  size_t HostRowOf(size_t row) const {
    const bool inPairs = scale_ == RES_Quarter && (kSimd || (IsShifted() && !placement_.chromaPerRow));
    return inPairs ? row / 2 * 2 * placement_.rowStep + row % 2 : row * placement_.rowStep;
  }

  void WriteRow(auto above, auto below, Target row) const {
    row.ClearRowEnd(RowPixels(), RowBytes());
    PlainWriter<Encoding>::template WritePairs<kWordBits>(RowPixels(), row, [&](size_t x) {
      if (kRules.keepsHalfStep && !Converts()) {
        return PairAt(Between<MeanUp>(Scaled<WordOfByte>(above), Scaled<WordOfByte>(below)), x);
      }
      return BytesAt(Between<MeanUp>(above, below), x * scale_).Map(ToWord<kByteBits>);
    });
  }

  // The output pair that starts at column `x` of the planes.
  SamplePair BytesAt(auto samples, size_t x) const {
    const auto converted = [&](size_t first, size_t distance) {
      const SamplePair bytes =
          LimitedIf(PlaneRules::kLimitBeforeConversion, PairAt(samples, first, distance));
      return Converts() ? ConvertSamples<kByteBits>(info_, bytes) : bytes;
    };
    SamplePair bytes = converted(x, scale_);
    // Thinned out, the second pixel is converted with the chroma of the pair that it comes from.
    if (scale_ == RES_Half || (scale_ == RES_Quarter && !IsShifted())) bytes.y1 = converted(x + scale_, 0).y0;
    return LimitedIf(PlaneRules::kLimitAfterConversion, bytes);
  }

  bool Converts() const { return kRules.converts && info_.convertColor; }

  static constexpr int WordOfByte(int byte) { return byte << (kWordBits - kByteBits); }

  static SamplePair LimitedIf(PlaneRules::Limit limit, SamplePair bytes) {
    if (kRules.limit != limit) return bytes;
    return bytes.Map([](uint16_t byte) { return std::clamp<uint16_t>(byte, kMinVideoByte, kMaxVideoByte); });
  }

  const FormatterInfo_t& info_;
  OutputLineInfo placement_;
  DF_Resolution_t scale_;
};

}  // namespace da100
