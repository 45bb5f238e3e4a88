#include "pipeline/macroblock_geometry.h"

#include <algorithm>

#include "pipeline/field_layout.h"

namespace da100 {
namespace {

// A macroblock has block rows 0..15: the upper band 0..7 and the lower band 8..15.
constexpr int kBandRows = 8;

// How one kind of macroblock is walked.
struct Walk {
  int upperRows = kBandRows;
  int lowerRows = kBandRows;
  int firstRow = 0;
  int rowStep = 1;
  int rowDivisor = 1;  // block rows to one line
  int lineStride = 1;  // host rows to one line

  // Reduced blocks.
  int rowShift = 0;      // row r starts 8r >> rowShift samples into its block
  int columnPasses = 0;  // 1: the blocks hold their even lines first, and a second pass reads the odd ones

  bool lowerBlocksFirst = false;  // the upper band reads the lower blocks

  // Two stored fields.
  bool fieldsAlternate = false;  // frame DCT: row r lies in field (r + fieldParityBias) mod 2
  int fieldParityBias = 0;
  bool upperRowsInSecondField = false;
  bool lowerRowsInSecondField = false;
};

Walk FrameDctWalk(FieldLayout layout, bool fieldsApart) {
  if (layout == kInterleavedFields) return {.lineStride = fieldsApart ? 1 : 2};
  if (!fieldsApart) return {};
  if (HasOneField(layout)) return {.firstRow = layout == kSecondFieldOnly, .rowStep = 2, .rowDivisor = 2};
  return {.rowDivisor = 2, .fieldsAlternate = true, .fieldParityBias = layout == kSecondFieldFirst};
}

Walk FieldDctWalk(FieldLayout layout) {
  if (layout == kInterleavedFields) return {.lineStride = 2};
  if (HasOneField(layout)) return {.lowerRows = 0, .lowerBlocksFirst = layout == kSecondFieldOnly};
  return {.upperRowsInSecondField = layout == kSecondFieldFirst,
          .lowerRowsInSecondField = layout == kFirstFieldFirst};
}

Walk ReducedWalk(const FormatterInfo_t& info, FieldLayout layout, bool fieldDCT) {
  const int scale = info.resolution == RES_Half ? 2 : 4;
  const bool twiceTheLines = fieldDCT || !info.fieldsApart;
  Walk walk = fieldDCT ? FieldDctWalk(layout) : Walk{};
  walk.rowStep = walk.rowShift = scale;
  walk.rowDivisor = twiceTheLines ? scale / 2 : scale;
  walk.columnPasses = twiceTheLines;
  return walk;
}

void DropRows(Walk& walk, int rows) {
  walk.upperRows = std::clamp(2 * kBandRows - rows, 0, kBandRows);
  walk.lowerRows = std::clamp(kBandRows - rows, 0, walk.lowerRows);
}

BlockRow PlaceRow(const Walk& walk, const MacroblockOutputInfo& macroblock, int pass, int r) {
  const bool lowerBand = r >= kBandRows;
  const int bandRow = r % kBandRows;
  const int bandLines = kBandRows / walk.rowDivisor;

  int line = bandRow / walk.rowDivisor + pass;
  bool rightHalf = false;
  bool secondField = false;
  if (macroblock.fieldDCT) {
    // A band is a field. In the bottom row its second half lies to the right of its first.
    rightHalf = macroblock.bottomRow && line >= bandLines / 2;
    if (rightHalf) line -= bandLines / 2;
    line = line * walk.lineStride + (lowerBand && walk.lineStride == 2);
    secondField = lowerBand ? walk.lowerRowsInSecondField : walk.upperRowsInSecondField;
  } else {
    // The lower band lies below the upper one, or in the bottom row to its right.
    rightHalf = lowerBand && macroblock.bottomRow;
    if (lowerBand && !rightHalf) line += bandLines;
    line *= walk.lineStride;
    secondField = walk.fieldsAlternate && (r + walk.fieldParityBias) % 2 == 1;
  }
  return {.source = static_cast<uint8_t>(pass * 16 / walk.rowDivisor + (8 * bandRow >> walk.rowShift)),
          .lowerBlocks = lowerBand || walk.lowerBlocksFirst,
          .line = static_cast<uint8_t>(line),
          .secondField = secondField,
          .rightHalf = rightHalf};
}

}  // namespace

MacroblockGeometry SetupGeometry(const FormatterInfo_t& info, const MacroblockOutputInfo& macroblock) {
  const FieldLayout layout = FieldLayoutOf(info.fieldOrder);
  const bool reduced = info.resolution != RES_Full;
  const int droppedRows = macroblock.partialMacroblock ? info.firstRowOffset : 0;
  if (layout == kUnknownFields) return {.status = kStageBadLayout};
  if (reduced && !HasOneField(layout)) return {.status = kStageNotSupported};
  if (droppedRows > 0 && macroblock.fieldDCT && macroblock.bottomRow) return {.status = kStageNotSupported};

  Walk walk = reduced               ? ReducedWalk(info, layout, macroblock.fieldDCT)
              : macroblock.fieldDCT ? FieldDctWalk(layout)
                                    : FrameDctWalk(layout, info.fieldsApart);
  if (HasEightLines(info.blockLayout)) walk.lowerRows = 0;
  DropRows(walk, droppedRows);

  MacroblockGeometry geometry;
  for (int pass = 0; pass <= walk.columnPasses; ++pass) {
    for (int r = walk.firstRow; r < walk.upperRows + walk.lowerRows; r += walk.rowStep) {
      geometry.rows[geometry.rowCount++] = PlaceRow(walk, macroblock, pass, r);
    }
  }
  return geometry;
}

}  // namespace da100
