// FormatLine on 8-bit lines. The engine sends them to the 8-bit layout only, one at a time, at half and
// quarter resolution.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "formatters/common/host_surface.h"
#include "formatters/common/yuv/dormant/sparse_lines.h"
#include "formatters/common/yuv/output_rules.h"
#include "formatters/common/yuv/writers.h"
#include "pipeline/color_conversion.h"

namespace da100 {

template <class Writer, const OutputRules& kOutputRules>
struct ByteLines {
  using Line = PlanarLine<uint8_t>;
  using Target = typename Writer::Target;
  using Plain = PlainWriter<typename Writer::Encoding>;
  static constexpr ByteLineRules kRules = kOutputRules.byteLines;

  StageStatus Write(Line lines, uint32_t firstLine, uint32_t lineCount,
                    const OutputLineInfo* placement) const {
    if (lineCount > std::numeric_limits<uint32_t>::max() - firstLine) lineCount = 0;
    if constexpr (Writer::kSimd) {
      return WriteSimd(lines, firstLine, lineCount, placement);
    } else {
      return WritePlain(lines, lineCount);
    }
  }

  const FormatterInfo_t& info;
  const OptColorConversion& converter;
  Line convertedLine;
  HostSurface<Target> host;

 private:
  bool WidthIsRefused() const { return kRules.refusesOddWidth && info.width % 2; }

  Line Converted(Line line) const {
    if (!kRules.converts || !info.convertColor) return line;
    converter.ConvertLine8(line.y, line.cb, line.cr, convertedLine.y, convertedLine.cb, convertedLine.cr);
    return convertedLine;
  }

  StageStatus WritePlain(Line lines, size_t lineCount) const {
    if (WidthIsRefused()) return kStageOddCount;
    const size_t pixels = info.width / 2 * 2;
    for (size_t i = 0; i < lineCount; ++i) {
      Target row = host.Row(i);
      if constexpr (kRules.rowsFollowOn) row = host.origin.Below(i * Target::UsedBytes(pixels), 0);
      row.ClearRowEnd(pixels, 0);
      Plain::template WriteLine<kByteBits>(Converted(lines + i * pixels), pixels, row);
    }
    return kStageOk;
  }

  StageStatus WriteSimd(Line lines, size_t firstLine, size_t lineCount,
                        const OutputLineInfo* placement) const {
    const bool is422 = info.chromaStructure == kChroma422;
    if (!is422 && info.chromaStructure != kChroma420Lines) return kRules.otherChroma;
    if (!TakesComponentOrder<Writer>(info)) return kStageOk;
    if (kRules.singleLineInPlace && is422 && lineCount <= 1) {
      return lineCount ? WriteSimdRow(lines, host.origin) : kStageOk;
    }
    if (kRules.singleLineInPlace && !placement) return kStageNullArgument;

    const OutputLineInfo record = placement ? *placement : OutputLineInfo{};
    if (!is422) return WriteByteLines420<Writer>(info, lines, lineCount, record, host);
    for (size_t i = 0; i < lineCount; ++i) {
      const Line line = lines + (firstLine + i) * SimdByteLineStride(info);
      if (const StageStatus status = WriteSimdRow(line, host.Row(i * record.rowStep))) return status;
    }
    return kStageOk;
  }

  StageStatus WriteSimdRow(Line source, Target row) const {
    const Line line = Converted(source);
    const size_t runs = info.width / kRules.runPixels * kRules.runPixels;
    row.ClearRowEnd(info.width, host.rowBytes);
    Writer::template WriteLine<kByteBits>(line, runs, row);
    if (WidthIsRefused()) return kStageOddCount;
    Plain::template WritePairs<kByteBits>(info.width - runs, row + runs, [&](size_t x) {
      return PairAt(line, runs + x).Map([](uint16_t byte) {
        return std::max(byte, uint16_t{kRules.minByteAfterRuns});
      });
    });
    return kStageOk;
  }
};

}  // namespace da100
