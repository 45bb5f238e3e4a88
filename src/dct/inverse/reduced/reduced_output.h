// Which lines of a block a reduced picture shows, and where their samples go.
#pragma once

#include <da100/format_codes.h>

#include <cstddef>
#include <cstdint>

#include "dct/inverse/plane_placement.h"
#include "dct/inverse/reduced/reduced_passes.h"

namespace da100 {

constexpr int kPlaneByteShift = 2;  // the planes hold the top eight bits of a sample

constexpr bool ShowsFirstField(uint32_t order) {
  return order == BFO_Field1Only || order == BFO_EvenLinesOnly;
}
constexpr bool ShowsSecondField(uint32_t order) {
  return order == BFO_Field2Only || order == BFO_OddLinesOnly;
}

// A picture of half resolution is one field at half its width. Of a frame-DCT block it shows four lines, of a
// field-DCT block all eight. Quarter resolution halves that again both ways.
struct ReducedLines {
  static ReducedLines Of(const DCTInitParams& params, bool fieldDCT) {
    return {.quarter = params.resolution == RES_Quarter,
            .oneField = params.fieldSelect && !fieldDCT,
            .parity = ShowsSecondField(params.fieldOrder)};
  }

  // The block's line that is line n of half resolution.
  constexpr int Source(int n) const { return oneField ? 2 * n + parity : n; }

  constexpr int Width() const { return quarter ? kHalfSide / 2 : kHalfSide; }
  constexpr int Rows() const { return oneField ? Width() : 2 * Width(); }

  // The element at which block output keeps a row. With both fields, the even rows come first.
  constexpr int PackedAt(int row) const {
    return oneField ? row * Width() : row / 2 * Width() + row % 2 * kHalfSide * Width();
  }

  bool quarter;
  bool oneField;
  int parity;
};

inline PlaneGeometry ReducedPlanes(const DCTInitParams& params) {
  const size_t side = ReducedLines::Of(params, false).Width();
  const size_t frameRows = ReducedLines::Of(params, false).Rows();
  return {.width = params.width * side / kBlockSide,
          .lines = params.lines * frameRows / kBlockSide,
          .blockWidth = side,
          .frameRows = frameRows,
          .fieldRows = 2 * side,
          .bothFields = false};
}

// These two clamp the samples. At quarter resolution luma is the mean of four, and chroma the first of them.
void PackReducedBlock(const HalfBlock& block, bool luma, const ReducedLines& lines, int16_t* dst);
void PlaceReducedBlock(const HalfBlock& block, bool luma, const ReducedLines& lines, uint8_t* planes,
                       const BlockPlace& place);

// Writes a line of the block as a whole row of `dst`, each sample twice.
template <class Encode>
void StoreDoubledLine(const HalfBlock& block, int y, int16_t* dst, Encode encode) {
  for (int x = 0; x < kBlockSide; ++x) dst[kBlockSide * y + x] = Low16(encode(block[y][x / 2]));
}

}  // namespace da100
