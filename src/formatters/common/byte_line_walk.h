// Where FormatLine finds its lines of 8-bit codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "formatters/common/planar_line.h"
#include "pipeline/formatter_info.h"

namespace da100 {

using ByteLine = PlanarLine<const uint8_t>;

// The width by which the SIMD classes step through their 8-bit sources.
inline size_t WholeGroupPixels(const FormatterInfo_t& info) {
  return info.width / kGroupPixels * kGroupPixels;
}

// Calls `write(ByteLine, size_t index)` for lines that start `stride` pixels apart. There are none where the
// number of the last line would wrap.
template <class Write>
void WalkByteLines(ByteLine first, size_t stride, uint32_t firstLine, uint32_t lineCount, Write write) {
  if (lineCount > std::numeric_limits<uint32_t>::max() - firstLine) return;
  for (size_t index = 0; index < lineCount; ++index) {
    const size_t chroma = index * (stride / 2);
    write(ByteLine{first.y + index * stride, first.cb + chroma, first.cr + chroma}, index);
  }
}

// The SIMD classes count from the picture's first line, and give each line the room of two.
template <class Write>
void WalkSpacedByteLines(const FormatterInfo_t& info, ByteLine picture, uint32_t firstLine,
                         uint32_t lineCount, Write write) {
  const size_t stride = 2 * WholeGroupPixels(info);
  WalkByteLines(picture + firstLine * stride, stride, firstLine, lineCount, write);
}

}  // namespace da100
