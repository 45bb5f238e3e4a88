/*
 * Answers which raster a host buffer has. Standard signals come from a table that is expanded at
 * compile time: kRasterGroups states a size once for a mask of field orders, and
 * ExpandRasterGroups makes one row for each order in the mask. FindRasterInfo searches those rows
 * for an exact match, while BuildCustomRasterInfo works out a raster from the coded size, since
 * SS_Custom has no rows. A change to the groups that adds or removes rows must be matched by the
 * size of 65 in the header.
 */
#include "codec/formats/raster_geometry.h"

#include <algorithm>

#include "codec/formats/field_orders.h"

namespace da100 {
namespace {

// Rasters that differ in nothing but their field order.
struct RasterGroup {
  DF_SignalStandard_t signalStandard;
  DF_Resolution_t resolution;
  uint32_t fieldOrders;
  uint32_t fieldCount;
  // Halving the full size does not give this in all cases: SS_525 has 243 lines in a field and
  // 120, not 121, at quarter resolution.
  uint32_t lineCount;
  uint32_t width;
  // Counted for each field, so a whole SS_525 frame has 10 where each of its two fields has 5.
  uint32_t canonicalExtraLines;
  uint32_t field1FirstLine;
  uint32_t field2FirstLine;
};

constexpr uint32_t kSDFieldOrders = kTwoFieldOrders | BFO_InterleavedSD | kOneFieldOrders;

// clang-format off
constexpr RasterGroup kRasterGroups[] = {
    //                                        fields  lines width extra first lines
    {SS_525,   RES_Full,    kSDFieldOrders,        2,  243,  720,  5,   21, 283},
    {SS_525,   RES_Full,    kAllLinesOrders,       1,  486,  720, 10,   41,   0},
    {SS_525,   RES_Full,    kAlternateLinesOrders, 1,  243,  720,  5,   41,   0},
    {SS_625,   RES_Full,    kSDFieldOrders,        2,  288,  720,  8,   23, 336},
    {SS_625,   RES_Full,    kAllLinesOrders,       1,  576,  720, 16,   45,   0},
    {SS_625,   RES_Full,    kAlternateLinesOrders, 1,  288,  720,  8,   45,   0},
    {SS_1080i, RES_Full,    kTwoFieldOrders,       2,  540, 1920,  0,   21, 584},
    {SS_1080i, RES_Full,    kOneFieldOrders,       1,  540, 1920,  0,   21, 584},
    {SS_1080p, RES_Full,    kAllLinesOrders,       1, 1080, 1920,  0,   42,   0},
    {SS_1080p, RES_Full,    kAlternateLinesOrders, 1,  540, 1920,  0,   42,   0},
    {SS_720p,  RES_Full,    kAllLinesOrders,       1,  720, 1280,  0,   26,   0},
    {SS_720p,  RES_Full,    kAlternateLinesOrders, 1,  360, 1280,  0,   26,   0},

    {SS_525,   RES_Half,    kOneFieldOrders,       1,  243,  360,  5,   21, 283},
    {SS_525,   RES_Half,    kAlternateLinesOrders, 1,  243,  360,  5,   41,   0},
    {SS_625,   RES_Half,    kOneFieldOrders,       1,  288,  360,  8,   23, 336},
    {SS_625,   RES_Half,    kAlternateLinesOrders, 1,  288,  360,  8,   45,   0},
    {SS_1080i, RES_Half,    kOneFieldOrders,       1,  540,  960,  0,   21, 584},
    {SS_1080p, RES_Half,    kAlternateLinesOrders, 1,  540,  960,  0,   42,   0},
    {SS_720p,  RES_Half,    kAlternateLinesOrders, 1,  360,  640,  0,   26,   0},

    {SS_525,   RES_Quarter, kOneFieldOrders,       1,  120,  180,  5,   21, 283},
    {SS_525,   RES_Quarter, kAlternateLinesOrders, 1,  120,  180,  5,   41,   0},
    {SS_625,   RES_Quarter, kOneFieldOrders,       1,  144,  180,  8,   23, 336},
    {SS_625,   RES_Quarter, kAlternateLinesOrders, 1,  144,  180,  8,   45,   0},
    {SS_1080i, RES_Quarter, kOneFieldOrders,       1,  270,  480,  0,   21, 584},
    {SS_1080p, RES_Quarter, kAlternateLinesOrders, 1,  270,  480,  0,   42,   0},
    {SS_720p,  RES_Quarter, kAlternateLinesOrders, 1,  180,  320,  0,   26,   0},
};
// clang-format on

constexpr auto ExpandRasterGroups() {
  // The array type, and so the row count, comes from the header's declaration. Starting from zeros
  // lets the static_assert on the last row notice rows that were not filled.
  std::remove_const_t<decltype(kRasterGeometryTable)> table{};
  size_t row = 0;
  for (const RasterGroup& group : kRasterGroups) {
    const bool isStandardDefinition = group.signalStandard == SS_525 || group.signalStandard == SS_625;
    // Relies on the orders being single bits between these two, since doubling visits nothing
    // else. SS_1080i at full size yields 3 + 2 rows; all groups together yield 37 full, 14 half
    // and 14 quarter rows, which makes 65. One row more would index past the array, which constant
    // evaluation rejects.
    for (uint32_t order = BFO_Interleaved; order <= BFO_OddLinesOnly; order *= 2) {
      if ((group.fieldOrders & order) == 0) continue;
      table[row++] = {group.signalStandard, group.fieldCount,          group.lineCount,
                      group.width,          group.resolution,          DF_BufferFieldOrder_t{order},
                      isStandardDefinition, group.canonicalExtraLines, group.field1FirstLine,
                      group.field2FirstLine};
    }
  }
  return table;
}

// A result of 0 means that the value is not exactly one known order: IsOneOf refuses 0 and any
// mask of several bits.
uint32_t CustomFieldCount(DF_BufferFieldOrder_t order) {
  if (IsOneOf(order, kTwoFieldOrders | BFO_InterleavedSD)) return 2;
  return IsOneOf(order, kOneFieldOrders | kAllLinesOrders | kAlternateLinesOrders) ? 1 : 0;
}

}  // namespace

constexpr std::array<RasterInfo_t, 65> kRasterGeometryTable = ExpandRasterGroups();
static_assert(kRasterGeometryTable.back().width != 0, "the groups fill the table");

const RasterInfo_t* FindRasterInfo(DF_SignalStandard_t signalStandard, DF_Resolution_t resolution,
                                   DF_BufferFieldOrder_t fieldOrder) {
  const auto row = std::ranges::find_if(kRasterGeometryTable, [&](const RasterInfo_t& raster) {
    return raster.signalStandard == signalStandard && raster.resolution == resolution &&
           raster.fieldOrder == fieldOrder;
  });
  return row == kRasterGeometryTable.end() ? nullptr : &*row;
}

std::optional<RasterInfo_t> BuildCustomRasterInfo(uint32_t codedWidth, uint32_t codedHeight,
                                                  DF_Resolution_t resolution,
                                                  DF_BufferFieldOrder_t fieldOrder) {
  // The resolution's numeric value is the divisor below, so 0 has to be turned away first.
  if (resolution == 0 || fieldOrder == 0) return std::nullopt;
  RasterInfo_t raster{};
  raster.signalStandard = SS_Custom;
  raster.fieldCount = CustomFieldCount(fieldOrder);
  raster.lineCount = codedHeight / resolution;
  raster.width = codedWidth / resolution;
  raster.resolution = resolution;
  raster.fieldOrder = fieldOrder;
  raster.field2FirstLine = raster.fieldCount == 2 ? raster.lineCount : 0;
  return raster;
}

}  // namespace da100
