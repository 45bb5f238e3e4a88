// FormatLine on 4:2:0 lines, and on 10-bit lines that are to be thinned out. The engine uses neither.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/chroma_schedule.h"
#include "formatters/common/host_surface.h"
#include "formatters/common/yuv/pixel_pair.h"
#include "pipeline/color_conversion.h"

namespace da100 {

template <int kBits>
SamplePair ConvertSamples(const FormatterInfo_t& info, SamplePair pair) {
  if (!info.convertColor) return pair;
  const YCbCrPair converted = ConvertPair(info.colorSpace, {pair.y0, pair.y1, pair.cb, pair.cr}, kBits);
  return PixelPair<int>{converted.y0, converted.cb, converted.y1, converted.cr}.Map(
      [](int sample) { return static_cast<uint16_t>(sample); });
}

constexpr uint16_t MeanRoundedUp(int a, int b) { return static_cast<uint16_t>((a + b + 1) >> 1); }

// Hands `pairAt(x)` to a writer piece by piece, so that the writer's own limits hold.
template <class Writer, int kBits, class PairSource>
void WriteStagedPairs(size_t pixels, typename Writer::Target row, PairSource pairAt) {
  constexpr size_t kPiece = 48;  // whole groups and whole v210 words
  for (size_t start = 0; start < pixels; start += kPiece) {
    const size_t count = std::min(kPiece, pixels - start) / 2 * 2;
    StagedLine<uint16_t, kPiece> staged;
    for (size_t x = 0; x < count; x += 2) {
      const SamplePair pair = pairAt(start + x);
      staged.y[x] = pair.y0;
      staged.y[x + 1] = pair.y1;
      staged.cb[x / 2] = pair.cb;
      staged.cr[x / 2] = pair.cr;
    }
    Writer::template WriteLine<kBits>(staged.Line(), count, row + start);
  }
}

// From one source line to the next, in samples.
struct LineStrides {
  size_t luma;
  ptrdiff_t chroma;
};

template <class Writer, int kBits, class Sample>
void WriteLines420(const FormatterInfo_t& info, PlanarLine<Sample> lines, LineStrides strides,
                   const ChromaSchedule& schedule, size_t rowStep,
                   const HostSurface<typename Writer::Target>& host, size_t clearedBytes) {
  for (int row = 0; row < schedule.Rows(); ++row) {
    const ChromaLines chroma = schedule.ForRow(row);
    const auto lineWith = [&](int chromaLine) {
      return PlanarLine<Sample>{lines.y + row * strides.luma, lines.cb + chromaLine * strides.chroma,
                                lines.cr + chromaLine * strides.chroma};
    };
    const typename Writer::Target to = host.Row(row * rowStep);
    to.ClearRowEnd(info.width, clearedBytes);
    WriteStagedPairs<Writer, kBits>(info.width, to, [&](size_t x) {
      const SamplePair a = PairAt(lineWith(chroma.above), x), b = PairAt(lineWith(chroma.below), x);
      return ConvertSamples<kBits>(info, {a.y0, MeanRoundedUp(a.cb, b.cb), a.y1, MeanRoundedUp(a.cr, b.cr)});
    });
  }
}

inline ChromaSchedule ScheduleOfLines(const OutputLineInfo& placement, size_t lineCount, bool chromaPerRow) {
  return {chromaPerRow ? ChromaSiting::kOnEveryRow : SitingOf420(false, placement.chromaPhase),
          static_cast<int>(lineCount), placement.atTopEdge, placement.atBottomEdge};
}

// The lines follow each other, with one chroma line for two of them.
template <class Writer>
StageStatus WriteTenBitLines420(const FormatterInfo_t& info, PlanarLine<uint16_t> lines, size_t lineCount,
                                const OutputLineInfo* placement,
                                const HostSurface<typename Writer::Target>& host) {
  if (!placement) return kStageNullArgument;
  WriteLines420<Writer, kCodeBits>(info, lines, {info.width, info.width / 2},
                                   ScheduleOfLines(*placement, lineCount, false), placement->rowStep, host,
                                   info.outRowBytes);
  return kStageOk;
}

// The SIMD classes take each 8-bit line to have the room of a 16-bit one, in whole groups.
inline size_t SimdByteLineStride(const FormatterInfo_t& info) { return size_t{2} * (info.width / 16 * 16); }

template <class Writer>
StageStatus WriteByteLines420(const FormatterInfo_t& info, PlanarLine<uint8_t> lines, size_t lineCount,
                              const OutputLineInfo& placement,
                              const HostSurface<typename Writer::Target>& host) {
  if (info.resolution != RES_Full) return kStageOk;
  const size_t stride = SimdByteLineStride(info);
  // A chroma line for each row lies tight, unless the phase makes all rows share the first.
  const ptrdiff_t chromaStride = !placement.chromaPerRow ? stride / 2
                                 : placement.chromaPhase ? 0
                                                         : stride / 4;
  WriteLines420<Writer, kByteBits>(info, lines, {stride, chromaStride},
                                   ScheduleOfLines(placement, lineCount, placement.chromaPerRow),
                                   placement.rowStep, host, host.rowBytes);
  return kStageOk;
}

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
    WriteStagedPairs<Writer, kCodeBits>(pixels, host.Row(row), [&](size_t x) {
      const PlanarLine<uint16_t> kept = line + x * scale;
      return SamplePair{kept.y[0], *kept.cb, kept.y[scale], *kept.cr};
    });
  }
  return kStageOk;
}

}  // namespace da100
