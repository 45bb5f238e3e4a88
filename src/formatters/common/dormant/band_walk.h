// The walk of planes and of 4:2:0 lines: each host row takes one luma line and one or two chroma lines. The
// engine uses neither.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/chroma_schedule.h"
#include "formatters/common/planar_line.h"
#include "formatters/common/row_samples.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// What an operation makes of a chroma structure other than 4:2:2 and 4:2:0 lines.
enum class OtherChroma { kTakenAs420, kIgnored, kRefused };

constexpr bool TakesChroma(ChromaStructure structure, OtherChroma other) {
  return structure == kChroma422 || structure == kChroma420Lines || other == OtherChroma::kTakenAs420;
}

constexpr StageStatus StatusOf(OtherChroma other) {
  return other == OtherChroma::kRefused ? kStageBadChroma : kStageOk;
}

inline bool HasPairedRows(const FormatterInfo_t& info, const OutputLineInfo& placement) {
  return info.chromaStructure != kChroma422 && !placement.chromaPerRow;
}

inline ChromaSchedule ScheduleOf(const FormatterInfo_t& info, uint32_t lineCount,
                                 const OutputLineInfo& placement) {
  const ChromaSiting siting = info.chromaStructure == kChroma422
                                  ? ChromaSiting::kOnEveryRow
                                  : SitingOf420(placement.chromaPerRow, placement.chromaPhase);
  return {siting, static_cast<int>(lineCount), placement.atTopEdge, placement.atBottomEdge};
}

// The plain classes take every band of planes to reach both edges of the picture.
inline OutputLineInfo AsWholePicture(OutputLineInfo placement) {
  placement.atTopEdge = placement.atBottomEdge = true;
  return placement;
}

// The SIMD classes count a row in whole vectors.
inline size_t VectorRowBytes(const FormatterInfo_t& info, size_t tightRowBytes) {
  return info.outRowBytes ? info.outRowBytes / 16 * 16 : tightRowBytes;
}

template <class Sample>
struct SourceBand {
  auto Samples(ptrdiff_t lumaLine, ptrdiff_t chromaLine) const {
    const ptrdiff_t chroma = chromaLine * chromaPitch;
    return SamplesOf(PlanarLine<Sample>{start.y + lumaLine * lumaPitch, start.cb + chroma, start.cr + chroma},
                     chromaStep);
  }

  PlanarLine<Sample> start;
  ptrdiff_t lumaPitch;  // in samples, as the next two
  ptrdiff_t chromaPitch;
  size_t chromaStep = 1;
};

// FormatPlanes reads every other line of `lineBytes`, except from a 4:2:0 chroma plane with a line for each
// row.
inline SourceBand<const uint8_t> BandOfPlanes(const FormatterInfo_t& info, const uint8_t* luma,
                                              const uint8_t* chroma, ptrdiff_t lineBytes,
                                              const OutputLineInfo& placement) {
  const bool chromaPacked = info.chromaStructure != kChroma422 && placement.chromaPerRow;
  return {.start = {luma, chroma, chroma + 1},
          .lumaPitch = 2 * lineBytes,
          .chromaPitch = chromaPacked ? lineBytes : 2 * lineBytes,
          .chromaStep = 2};
}

// Calls `write(above, below, size_t row)` with the row's luma and each of its two chroma lines.
template <class Sample, class Write>
StageStatus WalkBand(const SourceBand<Sample>& band, const ChromaSchedule& schedule, Write write) {
  for (int row = 0; row < schedule.Rows(); ++row) {
    const ChromaLines lines = schedule.ForRow(row);
    write(band.Samples(row, lines.above), band.Samples(row, lines.below), static_cast<size_t>(row));
  }
  return kStageOk;
}

// The same for a layout with one plane. Calls `write(above, below, uint8_t* row)`.
template <class Sample, class Write>
StageStatus WalkBand(const SourceBand<Sample>& band, const ChromaSchedule& schedule, uint8_t* dst,
                     size_t rowPitch, Write write) {
  return WalkBand(band, schedule,
                  [&](auto above, auto below, size_t row) { write(above, below, dst + row * rowPitch); });
}

}  // namespace da100
