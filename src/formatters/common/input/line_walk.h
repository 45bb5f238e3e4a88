// The walk of every FormatLines: it pairs each host row with its lines in the planes, and leaves the pixels
// to the family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/planar_line.h"
#include "pipeline/host_rows.h"
#include "pipeline/input_formatter.h"

namespace da100 {

// How an input formatter finds the picture's lines. It cannot work from one field.
inline FieldLayout InputLayout(const FormatterInfo_t& info) {
  const FieldLayout layout = FieldLayoutOf(info.fieldOrder);
  if (HasOneField(layout)) return kUnknownFields;
  return HasTwoStoredFields(layout) && !info.fieldsApart ? kInterleavedFields : layout;
}

// The lines of a frame whose fields are not apart are every other row.
inline size_t InputRowBytes(const FormatterInfo_t& info, size_t tightRowBytes) {
  const size_t rowBytes = info.inRowBytes ? info.inRowBytes : tightRowBytes;
  return !info.fieldsApart && FieldLayoutOf(info.fieldOrder) == kInterleavedFields ? 2 * rowBytes : rowBytes;
}

inline HostRows InputRows(const FormatterInfo_t& info, size_t tightRowBytes) {
  return MakeHostRows(InputLayout(info), info.lines, InputRowBytes(info, tightRowBytes), info.fieldGap);
}

// The lines that the luma plane has room for.
inline size_t PlaneLines(const FormatterInfo_t& info) {
  return (info.singleFieldPlanar ? info.lines / 2 : info.lines) + info.firstRowOffset;
}

// The checks with which every operation of an input formatter starts.
inline StageStatus CheckInputArguments(const CDCTInputFormatter& formatter, const uint8_t* src,
                                       const void* dst, const InputLineOptions* options) {
  if (!formatter.Ready()) return kStageNotReady;
  if (!src || !dst || !options) return kStageNullArgument;
  return InputLayout(formatter.Info()) == kUnknownFields ? kStageBadLayout : kStageOk;
}

// Calls `read(uint32_t line, PlanarLine<int16_t>)` for the whole pairs of lines in [firstLine, endLine).
template <class Read>
StageStatus WalkInputLines(const FormatterInfo_t& info, int16_t* dst, uint32_t firstLine, uint32_t endLine,
                           Read read) {
  if (info.planarSampleBytes != 2) return kStageBadSampleSize;
  if (info.chromaStructure != kChroma422) return kStageBadChroma;

  const size_t planeLines = PlaneLines(info);
  firstLine = firstLine / 2 * 2;
  endLine = endLine / 2 * 2;
  if (endLine > planeLines) return kStageNotSupported;
  if (firstLine >= endLine) return kStageOk;

  const uint32_t topLine = info.bandPlanar ? firstLine : 0;
  const size_t lumaSamples = (info.bandPlanar ? endLine - firstLine : planeLines) * info.width;
  const PlanarLine<int16_t> planes{dst, dst + lumaSamples, dst + lumaSamples + lumaSamples / 2};
  for (uint32_t line = firstLine; line < endLine; ++line) {
    read(line, planes + size_t{line - topLine} * info.width);
  }
  return kStageOk;
}

}  // namespace da100
