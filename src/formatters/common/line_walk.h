// The walk of every FormatLine on 4:2:2 lines: it pairs each planar line with its host row, and leaves the
// pixels to the family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/planar_line.h"
#include "pipeline/host_rows.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// The checks with which every FormatLine starts.
template <class Sample>
StageStatus CheckLineArguments(const CDCTOutputFormatter& formatter, PlanarLine<Sample> line,
                               const uint8_t* dst) {
  if (!formatter.Ready()) return kStageNotReady;
  return line.y && line.cb && line.cr && dst ? kStageOk : kStageNullArgument;
}

inline size_t OutputRowBytes(const FormatterInfo_t& info, size_t tightRowBytes) {
  return info.outRowBytes ? info.outRowBytes : tightRowBytes;
}

// How the lines of one call lie. The caller has placed a single line, and has picked the field of a one-field
// buffer, so both go to consecutive rows.
inline FieldLayout LayoutOfLines(const FormatterInfo_t& info, uint32_t lineCount) {
  const FieldLayout layout = FieldLayoutOf(info.fieldOrder);
  return lineCount <= 1 || HasOneField(layout) ? kInterleavedFields : layout;
}

// Calls `write(PlanarLine, RowPlace)` for `lineCount` lines that follow each other from `lines` on, and are
// the picture's lines from `firstLine` on.
template <class Sample, class Write>
StageStatus WalkLines(const FormatterInfo_t& info, PlanarLine<Sample> lines, uint32_t firstLine,
                      uint32_t lineCount, Write write) {
  const FieldLayout layout = LayoutOfLines(info, lineCount);
  if (layout == kUnknownFields) return kStageBadLayout;
  for (uint32_t i = 0; i < lineCount; ++i) {
    write(lines + size_t{i} * info.width, PlaceOfLine(layout, firstLine + i));
  }
  return kStageOk;
}

// The same for a layout with one plane. Calls `write(PlanarLine, uint8_t* row)`.
template <class Sample, class Write>
StageStatus WalkLines(const FormatterInfo_t& info, PlanarLine<Sample> lines, uint8_t* dst, uint32_t firstLine,
                      uint32_t lineCount, size_t tightRowBytes, Write write) {
  const size_t rowBytes = OutputRowBytes(info, tightRowBytes);
  const size_t fieldOffset = SecondFieldOffset(info.lines, rowBytes, info.fieldGap);
  return WalkLines(info, lines, firstLine, lineCount, [&](PlanarLine<Sample> line, RowPlace place) {
    write(line, dst + place.RowOffset(rowBytes, fieldOffset));
  });
}

}  // namespace da100
