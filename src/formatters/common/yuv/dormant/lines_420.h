// 4:2:0 lines of 10-bit or 8-bit codes to a Y'CbCr host buffer. The engine does not use them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/byte_line_walk.h"
#include "formatters/common/dormant/band_walk.h"
#include "formatters/common/yuv/dormant/computed_pairs.h"
#include "formatters/common/yuv/writers.h"

namespace da100 {

template <class Writer, int kBits, class Sample>
StageStatus WriteLines420(const FormatterInfo_t& info, const SourceBand<Sample>& band, uint32_t lineCount,
                          const OutputLineInfo& placement, const HostSurface<typename Writer::Target>& host,
                          size_t clearedBytes) {
  return WalkBand(band, ScheduleOf(info, lineCount, placement), [&](auto above, auto below, size_t row) {
    const auto samples = Between<MeanUp>(above, below);
    const typename Writer::Target to = host.Row(row * placement.rowStep);
    to.ClearRowEnd(info.width, clearedBytes);
    WriteStagedPairs<Writer, kBits>(
        info.width, to, [&](size_t x) { return ConvertSamples<kBits>(info, PairAt(samples, x)); });
  });
}

// The 10-bit lines of each component follow each other.
template <class Writer, OtherChroma kOtherChroma>
struct YuvLines420 {
  static StageStatus Format(const FormatterInfo_t& info, PlanarLine<const uint16_t> lines, uint8_t* dst,
                            uint32_t lineCount, const OutputLineInfo* placement) {
    if (!TakesChroma(info.chromaStructure, kOtherChroma)) return StatusOf(kOtherChroma);
    const auto host = SurfaceOfLines<Writer>(info, dst, placement);
    if (!placement || !host.origin) return kStageNullArgument;
    if (!TakesComponentOrder<Writer>(info)) return kStageOk;
    const SourceBand<const uint16_t> band{lines, info.width, info.width / 2};
    return WriteLines420<Writer, kCodeBits>(info, band, lineCount, *placement, host, info.outRowBytes);
  }
};

// Every other 8-bit line is read. Chroma lines for each row follow each other, unless the phase makes all
// rows share the first.
template <class Writer>
StageStatus WriteByteLines420(const FormatterInfo_t& info, ByteLine lines, uint32_t lineCount,
                              const OutputLineInfo& placement,
                              const HostSurface<typename Writer::Target>& host) {
  if (info.resolution != RES_Full) return kStageOk;
  const auto width = static_cast<ptrdiff_t>(WholeGroupPixels(info));
  SourceBand<const uint8_t> band{lines, 2 * width, width};
  if (placement.chromaPerRow) band.chromaPitch = placement.chromaPhase ? 0 : width / 2;
  return WriteLines420<Writer, kByteBits>(info, band, lineCount, placement, host, host.rowBytes);
}

}  // namespace da100
