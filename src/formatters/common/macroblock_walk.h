// The walk of every FormatBlocks that writes a host buffer: it pairs each block row with its host row, and
// leaves the pixels to the family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pipeline/host_rows.h"
#include "pipeline/output_formatter.h"
#include "platform/sse2.h"

namespace da100 {

// One row of a Y'CbCr macroblock. Each of the four has half as many samples as the row has pixels.
struct YuvBlockRow {
  static constexpr size_t kMacroblockSamples = 8 * kSamplesPerBlock;

  static YuvBlockRow At(const Formatter& formatter, const uint16_t* samples, bool lowerBlocks) {
    return {samples + formatter.BlockStart(lowerBlocks ? kLowerLeftLuma : kUpperLeftLuma),
            samples + formatter.BlockStart(lowerBlocks ? kLowerRightLuma : kUpperRightLuma),
            samples + formatter.BlockStart(lowerBlocks ? kLowerCb : kUpperCb),
            samples + formatter.BlockStart(lowerBlocks ? kLowerCr : kUpperCr)};
  }
  YuvBlockRow operator+(size_t samples) const {
    return {leftLuma + samples, rightLuma + samples, cb + samples, cr + samples};
  }

  const uint16_t* leftLuma;
  const uint16_t* rightLuma;
  const uint16_t* cb;
  const uint16_t* cr;
};

// Pixel `x` of a row that lies half in a left and half in a right block.
inline uint16_t SampleOfBlockRow(const uint16_t* left, const uint16_t* right, size_t rowPixels, size_t x) {
  return x < rowPixels / 2 ? left[x] : right[x - rowPixels / 2];
}

// The checks with which every FormatBlocks starts.
inline StageStatus CheckBlockArguments(const CDCTOutputFormatter& formatter, const uint16_t* blocks,
                                       const uint8_t* dst, const MacroblockOutputInfo* macroblock) {
  if (!formatter.Ready()) return kStageNotReady;
  return blocks && dst && macroblock ? kStageOk : kStageNullArgument;
}

// The pixels of a block row: 16, or 8 and 4 at half and quarter resolution.
inline size_t BlockRowPixels(const FormatterInfo_t& info) {
  return info.resolution == RES_Full ? 16 : info.resolution == RES_Half ? 8 : 4;
}

// The pixels of a whole host row on the coded raster.
inline size_t CodedRowPixels(const FormatterInfo_t& info) { return info.width * BlockRowPixels(info) / 16; }

// Calls `write(Row, RowPlace)` for every block row that the host buffer holds. Places are counted from the
// first pixel of the first macroblock.
template <class Row, class Write>
DA100_INLINE StageStatus WalkMacroblocks(CDCTOutputFormatter& formatter, const uint16_t* blocks,
                                         uint32_t count, const MacroblockOutputInfo& macroblock,
                                         Write write) {
  const MacroblockGeometry& geometry = formatter.Geometry(macroblock);
  const size_t rowPixels = BlockRowPixels(formatter.Info());
  for (size_t index = 0; index < count; ++index) {
    const uint16_t* samples = blocks + index * Row::kMacroblockSamples;
    const Row bands[2] = {Row::At(formatter, samples, false), Row::At(formatter, samples, true)};
    for (const BlockRow row : geometry) {
      write(bands[row.lowerBlocks] + row.source,
            RowPlace{(index + row.rightHalf) * rowPixels, row.line, row.secondField});
    }
  }
  return geometry.status;
}

// The same for a layout with one plane of whole-byte pixels. Calls `write(Row, uint8_t* hostPixels)`.
template <class Row, class Write>
DA100_INLINE StageStatus WalkMacroblocksToPixels(CDCTOutputFormatter& formatter, const uint16_t* blocks,
                                                 uint8_t* dst, uint32_t count,
                                                 const MacroblockOutputInfo& macroblock, size_t bytesPerPixel,
                                                 Write write) {
  const FormatterInfo_t& info = formatter.Info();
  const size_t linePitch = info.outRowBytes ? info.outRowBytes : CodedRowPixels(info) * bytesPerPixel;
  const size_t fieldOffset = SecondFieldOffset(info.lines, linePitch, info.fieldGap);
  return WalkMacroblocks<Row>(formatter, blocks, count, macroblock, [&](const Row& row, RowPlace place) {
    write(row, dst + place.RowOffset(linePitch, fieldOffset) + place.x * bytesPerPixel);
  });
}

}  // namespace da100
