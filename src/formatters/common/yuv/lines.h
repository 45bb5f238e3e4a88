// The full raster: the resampler's 4:2:2 lines of 10-bit codes to a Y'CbCr host buffer of any layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "formatters/common/line_walk.h"
#include "formatters/common/yuv/dormant/decimated_lines.h"
#include "formatters/common/yuv/output_rules.h"
#include "formatters/common/yuv/writers.h"
#include "pipeline/color_conversion.h"

namespace da100 {

// Carries each line of 10-bit samples through colour conversion, an optional clamp to the video
// codes and the writer, into the host row that the walk assigns to it. Conversion and clamp
// overwrite the samples they are given. Init has to come before Format, since the converter works
// from its own copy of the info.
template <class Writer, const OutputRules& kRules>
class YuvLines {
 public:
  using Line = PlanarLine<uint16_t>;

  void Init(const FormatterInfo_t& info) { converter_.CopyInfo(info); }

  StageStatus Format(const FormatterInfo_t& info, Line lines, uint8_t* dst, uint32_t firstLine,
                     uint32_t lineCount, const OutputLineInfo* placement) const {
    const auto host = SurfaceOfLines<Writer>(info, dst, placement);
    if (!host.origin) return kStageNullArgument;
    // An unknown order is reported as success with nothing written. The null test stands above, so
    // a null origin is still an error.
    if (!TakesComponentOrder<Writer>(info)) return kStageOk;
    if (kRules.decimates && info.resolution != RES_Full) {
      return WriteDecimatedLines<Writer>(info, lines, lineCount, host, [this](Line line) { Convert(line); });
    }
    return WalkLines(info, lines, firstLine, lineCount, [&](Line line, RowPlace place) {
      Convert(line);
      // The clamp follows the conversion so that it also bounds what the conversion wrote.
      if (kRules.tenBitLines.limitsCallersLines) LimitToVideoCodes(line, info.width);
      const typename Writer::Target row = host.At(place);
      row.ClearRowEnd(info.width, info.outRowBytes);
      Writer::template WriteLine<kCodeBits>(line, info.width, row);
    });
  }

 private:
  void Convert(Line line) const {
    if (!converter_.Info().convertColor) return;
    if constexpr (Writer::kSimd) {
      converter_.ConvertLine10(line.y, line.cb, line.cr, line.y, line.cb, line.cr);
    } else {
      converter_.ConvertLine(line.y, line.cb, line.cr, line.y, line.cb, line.cr);
    }
  }

  static void LimitToVideoCodes(Line line, size_t pixels) {
    const auto limit = [](uint16_t* samples, size_t count) {
      for (size_t i = 0; i < count; ++i) {
        // Samples are compared as signed: 1023 becomes 1019, but 0x8000 and above count as
        // negative and become 4.
        samples[i] = std::clamp<int16_t>(static_cast<int16_t>(samples[i]), kMinVideoCode, kMaxVideoCode);
      }
    };
    limit(line.y, pixels);
    // Two pixels share one chroma sample, so a width of 1920 limits 960 each of Cb and Cr.
    limit(line.cb, pixels / 2);
    limit(line.cr, pixels / 2);
  }

  std::conditional_t<Writer::kSimd, OptColorConversion, BaseColorConversion> converter_;
};

}  // namespace da100
