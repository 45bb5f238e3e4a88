// Lines of 8-bit codes to a Y'CbCr host buffer. The engine sends them to the 8-bit layout only, one at a
// time, for the full raster at half and quarter resolution.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/byte_line_walk.h"
#include "formatters/common/host_surface.h"
#include "formatters/common/yuv/dormant/lines_420.h"
#include "formatters/common/yuv/output_rules.h"
#include "formatters/common/yuv/writers.h"
#include "pipeline/color_conversion.h"

namespace da100 {

// Lives for one call.
template <class Writer, const OutputRules& kOutputRules>
class YuvByteLines {
 public:
  using Target = typename Writer::Target;

  // The object keeps references to info and converter, and a copy of the line pointers and of the
  // host surface, so the first two must outlive it.
  YuvByteLines(const FormatterInfo_t& info, const OptColorConversion& converter,
               PlanarLine<uint8_t> lineBuffers, const HostSurface<Target>& host)
      : info_(info), converter_(converter), lineBuffers_(lineBuffers), host_(host) {}

  StageStatus Format(ByteLine lines, uint32_t firstLine, uint32_t lineCount,
                     const OutputLineInfo* placement) const {
    // The choice falls at compile time. A plain writer does without the placement, so a null one
    // is no error there.
    if constexpr (Writer::kSimd) {
      return FormatSimd(lines, firstLine, lineCount, placement);
    } else {
      return FormatPlain(lines, firstLine, lineCount);
    }
  }

 private:
  using Plain = PlainWriter<typename Writer::Encoding>;
  static constexpr ByteLineRules kRules = kOutputRules.byteLines;

  StageStatus FormatPlain(ByteLine lines, uint32_t firstLine, uint32_t lineCount) const {
    // An odd width is refused here before any row is touched, unlike in WriteSimdRow. Where the
    // rules accept it, the last pixel is dropped: width 5 gives 5 / 2 * 2 = 4 pixels.
    if (WidthIsRefused()) return kStageOddCount;
    const size_t pixels = info_.width / 2 * 2;
    WalkByteLines(lines, pixels, firstLine, lineCount, [&](ByteLine line, size_t index) {
      Target row = host_.Row(index);
      // Under this rule each row starts where the used bytes of the one before end, whatever row
      // distance the host surface holds.
      if constexpr (kRules.rowsFollowOn) row = host_.origin.Below(index * Target::UsedBytes(pixels), 0);
      row.ClearRowEnd(pixels, /*rowBytes=*/0);
      Plain::template WriteLine<kByteBits>(Converted(line), pixels, row);
    });
    return kStageOk;
  }

  StageStatus FormatSimd(ByteLine lines, uint32_t firstLine, uint32_t lineCount,
                         const OutputLineInfo* placement) const {
    // The order of the checks decides the result: a refused chroma structure is answered first,
    // then a component order the writer does not take, which ends in kStageOk with nothing
    // written. A missing placement is noticed only after both.
    if (!TakesChroma(info_.chromaStructure, kRules.otherChroma)) return StatusOf(kRules.otherChroma);
    if (!TakesComponentOrder<Writer>(info_)) return kStageOk;
    const bool is422 = info_.chromaStructure == kChroma422;
    // A single 4:2:2 line can do without a placement under this rule. Where the rule is off, a
    // null placement is replaced by a default record instead of being refused.
    const bool inPlace = kRules.singleLineInPlace && is422 && lineCount <= 1;
    if (kRules.singleLineInPlace && !inPlace && !placement) return kStageNullArgument;
    const OutputLineInfo record = placement ? *placement : OutputLineInfo{};
    if (!is422) return WriteByteLines420<Writer>(info_, lines, lineCount, record, host_);

    StageStatus status = kStageOk;
    const auto write = [&](ByteLine line, size_t index) {
      // The callback returns nothing to the walk, so the first failure is kept here and turns the
      // remaining rows into no-ops.
      if (status == kStageOk) status = WriteSimdRow(Converted(line), host_.Row(index * record.rowStep));
    };
    if (inPlace) {
      WalkByteLines(lines, info_.width, firstLine, lineCount, write);
    } else {
      WalkSpacedByteLines(info_, lines, firstLine, lineCount, write);
    }
    return status;
  }

  // An odd width is found only after the whole runs are written.
  StageStatus WriteSimdRow(ByteLine line, Target row) const {
    // Whole runs go to the SIMD writer and the rest to the plain one. With runs of 16 pixels, a
    // width of 50 gives 48 pixels in runs and 2 after them.
    const size_t inRuns = info_.width / kRules.runPixels * kRules.runPixels;
    row.ClearRowEnd(info_.width, host_.rowBytes);
    Writer::template WriteLine<kByteBits>(line, inRuns, row);
    if (WidthIsRefused()) return kStageOddCount;

    const auto rest = SamplesOf(line + inRuns);
    // Only these last pixels are raised to minByteAfterRuns; the whole runs above do not pass
    // through this step.
    Plain::template WritePairs<kByteBits>(info_.width - inRuns, row + inRuns, [&](size_t x) {
      return PairAt(rest, x).Map(
          [](uint16_t byte) { return std::max(byte, uint16_t{kRules.minByteAfterRuns}); });
    });
    return kStageOk;
  }

  bool WidthIsRefused() const { return kRules.refusesOddWidth && info_.width % 2; }

  // Gives back either the caller's line or lineBuffers_. Each conversion overwrites the previous
  // one, so a line must be written out before the next is converted.
  ByteLine Converted(ByteLine line) const {
    if (!kRules.converts || !info_.convertColor) return line;
    converter_.ConvertLine8(line.y, line.cb, line.cr, lineBuffers_.y, lineBuffers_.cb, lineBuffers_.cr);
    return lineBuffers_;
  }

  const FormatterInfo_t& info_;
  const OptColorConversion& converter_;
  PlanarLine<uint8_t> lineBuffers_;
  HostSurface<Target> host_;
};

}  // namespace da100
