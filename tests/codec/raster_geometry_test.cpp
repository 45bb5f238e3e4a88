/*
 * Checks the table of raster geometries and the function that builds a raster for sizes outside
 * it. Table rows are looked up by signal standard, resolution and field order, and a combination
 * without a row gives null. A custom raster is worked out from the coded size.
 */
#include "codec/formats/raster_geometry.h"

#include <gtest/gtest.h>

namespace da100 {
namespace {

TEST(RasterGeometry, EveryRowIsFoundByItsOwnKey) {
  for (const RasterInfo_t& row : kRasterGeometryTable) {
    // Comparing addresses also proves that no two rows share a key.
    EXPECT_EQ(FindRasterInfo(row.signalStandard, row.resolution, row.fieldOrder), &row);
    const RasterInfo_t* full = FindRasterInfo(row.signalStandard, RES_Full, row.fieldOrder);
    ASSERT_NE(full, nullptr);
    // The value of a resolution is its divisor: a quarter row of 180 belongs to a full row of 720.
    EXPECT_EQ(row.width * row.resolution, full->width);
  }
  EXPECT_EQ(*FindRasterInfo(SS_720p, RES_Full, BFO_Progressive),
            (RasterInfo_t{SS_720p, 1, 720, 1280, RES_Full, BFO_Progressive, false, 0, 26, 0}));
  EXPECT_EQ(*FindRasterInfo(SS_525, RES_Quarter, BFO_Field2Only),
            (RasterInfo_t{SS_525, 1, 120, 180, RES_Quarter, BFO_Field2Only, true, 5, 21, 283}));
}

TEST(RasterGeometry, HasNoRowForOtherCombinations) {
  EXPECT_EQ(FindRasterInfo(SS_1080i, RES_Full, BFO_InterleavedSD), nullptr);
  EXPECT_EQ(FindRasterInfo(SS_1080i, RES_Half, BFO_Interleaved), nullptr);
  EXPECT_EQ(FindRasterInfo(SS_Custom, RES_Full, BFO_Interleaved), nullptr);
}

TEST(RasterGeometry, ACustomRasterComesFromTheCodedSize) {
  EXPECT_EQ(BuildCustomRasterInfo(1440, 540, RES_Half, BFO_Interleaved),
            (RasterInfo_t{SS_Custom, 2, 270, 720, RES_Half, BFO_Interleaved, false, 0, 0, 270}));
  EXPECT_EQ(BuildCustomRasterInfo(960, 720, RES_Full, BFO_Progressive),
            (RasterInfo_t{SS_Custom, 1, 720, 960, RES_Full, BFO_Progressive, false, 0, 0, 0}));
  // Field order 3 still gives a raster, but without fields; a zero one gives no raster.
  EXPECT_EQ(BuildCustomRasterInfo(960, 720, RES_Full, DF_BufferFieldOrder_t{3})->fieldCount, 0u);
  EXPECT_FALSE(BuildCustomRasterInfo(960, 720, DF_Resolution_t{}, BFO_Progressive));
  EXPECT_FALSE(BuildCustomRasterInfo(960, 720, RES_Full, DF_BufferFieldOrder_t{}));
}

}  // namespace
}  // namespace da100
