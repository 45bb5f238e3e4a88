// Full-size lines of 10-bit codes to a host buffer at half or quarter resolution. The engine does not use it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/host_surface.h"
#include "formatters/common/yuv/dormant/computed_pairs.h"

namespace da100 {

// Keeps one line and one pixel in 2 or 4, after `convert(line)`. A plain class's rows have no padding.
template <class Writer, class Convert>
StageStatus WriteDecimatedLines(const FormatterInfo_t& info, PlanarLine<uint16_t> lines, size_t lineCount,
                                HostSurface<typename Writer::Target> host, Convert convert) {
  if (info.resolution != RES_Half && info.resolution != RES_Quarter) return kStageOk;
  const size_t scale = info.resolution, pixels = info.width / scale;
  if (!Writer::kSimd || !info.outRowBytes) host.rowBytes = Writer::Target::TightRowBytes(pixels);
  for (size_t row = 0; row < lineCount / scale; ++row) {
    const PlanarLine<uint16_t> line = lines + row * scale * info.width;
    convert(line);
    WriteStagedPairs<Writer, kCodeBits>(pixels, host.Row(row),
                                        [&](size_t x) { return PairAt(SamplesOf(line), x * scale, scale); });
  }
  return kStageOk;
}

}  // namespace da100
