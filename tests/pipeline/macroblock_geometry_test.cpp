/*
 * Checks where SetupGeometry puts the rows of a macroblock in the host's picture. InfoFor and the
 * constants supply the settings, and Picture turns the resulting rows into a short text, ordered
 * by stored field, line and half, that a case can state in full. The tests go from complete
 * macroblocks through interleaved fields and partial ones to combinations that are refused.
 */
#include "pipeline/macroblock_geometry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace da100 {
namespace {

// With fieldDCT the upper blocks hold one field and the lower blocks the other. With bottomRow a
// host row takes a left and a right half, so the macroblock is half as high and twice as wide.
constexpr MacroblockOutputInfo kFrame{};
constexpr MacroblockOutputInfo kField{.fieldDCT = true};
constexpr MacroblockOutputInfo kWideFrame{.bottomRow = true};
constexpr MacroblockOutputInfo kWideField{.fieldDCT = true, .bottomRow = true};

FormatterInfo_t InfoFor(uint32_t fieldOrder, DF_Resolution_t resolution) {
  FormatterInfo_t info;
  info.fieldOrder = fieldOrder;
  info.resolution = resolution;
  info.blockLayout = MBL_YYYYCrCrCbCb;
  return info;
}

// The host rows from top to bottom, each as the upper or lower blocks and the sample at which it starts.
// '+' leads a right half, '|' the second stored field, and '.' stands for a row that is passed over.
std::string Picture(const MacroblockGeometry& geometry) {
  // A multimap keeps rows that claim the same place, so a duplicate shows in the text instead of
  // vanishing.
  std::multimap<std::tuple<bool, int, bool>, BlockRow> inHostOrder;
  for (const BlockRow& row : geometry) inHostOrder.insert({{row.secondField, row.line, row.rightHalf}, row});

  std::string text;
  bool secondField = false;
  int nextLine = 0;
  for (const auto& [place, row] : inHostOrder) {
    if (row.secondField != secondField) text += " |", secondField = true, nextLine = 0;
    for (; nextLine < row.line; ++nextLine) text += " .";
    text += row.rightHalf && nextLine > row.line ? '+' : ' ';
    text += row.lowerBlocks ? 'L' : 'U';
    text += std::to_string(row.source);
    nextLine = row.line + 1;
  }
  return text.empty() ? text : text.substr(1);
}

TEST(MacroblockGeometry, PlacesEveryKindOfMacroblock) {
  // The numbers are sample offsets in a block: rows are 8 apart at full, 4 at half and 2 at
  // quarter size. A field macroblock at half size has two sets of 16 samples per block, whose rows
  // alternate, as in L0 L16 L4 L20.
  const struct {
    uint32_t fieldOrder;
    DF_Resolution_t resolution;
    MacroblockOutputInfo macroblock;
    const char* picture;
  } cases[] = {
      {1, RES_Full, kFrame, "U0 U8 U16 U24 U32 U40 U48 U56 L0 L8 L16 L24 L32 L40 L48 L56"},
      {1, RES_Full, kField, "U0 L0 U8 L8 U16 L16 U24 L24 U32 L32 U40 L40 U48 L48 U56 L56"},
      {1, RES_Full, kWideFrame, "U0+L0 U8+L8 U16+L16 U24+L24 U32+L32 U40+L40 U48+L48 U56+L56"},
      {1, RES_Full, kWideField, "U0+U32 L0+L32 U8+U40 L8+L40 U16+U48 L16+L48 U24+U56 L24+L56"},
      {4, RES_Full, kFrame, "U0 U16 U32 U48 L0 L16 L32 L48 | U8 U24 U40 U56 L8 L24 L40 L56"},
      {4, RES_Full, kField, "U0 U8 U16 U24 U32 U40 U48 U56 | L0 L8 L16 L24 L32 L40 L48 L56"},
      {4, RES_Full, kWideFrame, "U0+L0 U16+L16 U32+L32 U48+L48 | U8+L8 U24+L24 U40+L40 U56+L56"},
      {8, RES_Full, kFrame, "U8 U24 U40 U56 L8 L24 L40 L56 | U0 U16 U32 U48 L0 L16 L32 L48"},
      {8, RES_Full, kWideField, "L0+L32 L8+L40 L16+L48 L24+L56 | U0+U32 U8+U40 U16+U48 U24+U56"},
      {16, RES_Full, kFrame, "U0 U16 U32 U48 L0 L16 L32 L48"},
      {16, RES_Full, kField, "U0 U8 U16 U24 U32 U40 U48 U56"},
      {32, RES_Full, kWideFrame, "U8+L8 U24+L24 U40+L40 U56+L56"},
      {32, RES_Full, kWideField, "L0+L32 L8+L40 L16+L48 L24+L56"},
      {32, RES_Half, kFrame, "U0 U4 U8 U12 L0 L4 L8 L12"},
      {32, RES_Half, kField, "L0 L16 L4 L20 L8 L24 L12 L28"},
      {16, RES_Half, kWideFrame, "U0+L0 U4+L4 U8+L8 U12+L12"},
      {16, RES_Half, kWideField, "U0+U8 U16+U24 U4+U12 U20+U28"},
      {16, RES_Quarter, kFrame, "U0 U2 L0 L2"},
      {16, RES_Quarter, kField, "U0 U8 U2 U10"},
      {32, RES_Quarter, kWideFrame, "U0+L0 U2+L2"},
      {32, RES_Quarter, kWideField, "L0+L2 L8+L10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Picture(SetupGeometry(InfoFor(c.fieldOrder, c.resolution), c.macroblock)), c.picture);
  }
}

TEST(MacroblockGeometry, FieldsThatAreNotApartStayInterleaved) {
  FormatterInfo_t info = InfoFor(16, RES_Quarter);
  info.fieldsApart = false;
  // Although the order names a single field, rows of both are placed, taken in turn from two sets
  // that lie 8 samples apart in each block.
  EXPECT_EQ(Picture(SetupGeometry(info, kFrame)), "U0 U8 U2 U10 L0 L8 L2 L10");

  info = InfoFor(1, RES_Full);
  info.fieldsApart = false;
  info.blockLayout = MBL_YYCrCb8;
  // The four-block layout has no lower luma blocks to place, so its eight rows go to every second
  // line.
  EXPECT_EQ(Picture(SetupGeometry(info, kFrame)), "U0 . U8 . U16 . U24 . U32 . U40 . U48 . U56");
}

TEST(MacroblockGeometry, APartialMacroblockLosesRowsAndNeverGainsAny) {
  const struct {
    uint32_t fieldOrder;
    bool fieldDCT;
    uint16_t droppedRows;
    const char* picture;
  } cases[] = {
      {1, false, 6, "U0 U8 U16 U24 U32 U40 U48 U56 L0 L8"}, {1, false, 13, "U0 U8 U16"}, {1, false, 40, ""},
      {32, true, 1, "L0 L8 L16 L24 L32 L40 L48 L56"},       {32, true, 14, "L0 L8"},
  };
  for (const auto& c : cases) {
    FormatterInfo_t info = InfoFor(c.fieldOrder, RES_Full);
    // At most 16 - droppedRows rows remain: 6 leaves ten and 40 leaves none. A single field has
    // only eight to begin with, so 1 takes nothing away and 14 leaves two.
    info.firstRowOffset = c.droppedRows;
    EXPECT_EQ(Picture(SetupGeometry(info, {.fieldDCT = c.fieldDCT, .partialMacroblock = true})), c.picture);
  }
}

TEST(MacroblockGeometry, RefusesWhatHasNoPlace) {
  FormatterInfo_t partial = InfoFor(1, RES_Full);
  partial.firstRowOffset = 2;
  const std::pair<MacroblockGeometry, StageStatus> cases[] = {
      {SetupGeometry(InfoFor(3, RES_Full), kFrame), kStageBadLayout},
      {SetupGeometry(InfoFor(4, RES_Half), kFrame), kStageNotSupported},
      {SetupGeometry(partial, {.fieldDCT = true, .bottomRow = true, .partialMacroblock = true}),
       kStageNotSupported},
  };
  for (const auto& [geometry, status] : cases) {
    EXPECT_EQ(geometry.status, status);
    // A refused geometry has no rows, so a loop over it does nothing.
    EXPECT_EQ(geometry.rowCount, 0);
  }
}

}  // namespace
}  // namespace da100
