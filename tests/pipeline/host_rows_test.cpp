/*
 * Checks the arithmetic that finds a line or pixel in a host buffer, against offsets worked out by
 * hand. It covers the field orders, the split and v210 layouts, and the row sizes assumed when a
 * host gives none.
 */
#include "pipeline/host_rows.h"

#include <gtest/gtest.h>

#include "pipeline/row_bytes.h"
#include "pipeline/v210_layout.h"

namespace da100 {
namespace {

TEST(HostRows, PlacesLinesByFieldOrder) {
  constexpr size_t kAbsent = SIZE_MAX;
  // Eight lines in rows of 100 bytes, with a gap of 50.
  const struct {
    uint32_t fieldOrder;
    size_t offsets[4];
  } cases[] = {
      {64, {0, 100, 200, 300}},          {128, {0, 450, 100, 550}},          {256, {450, 0, 550, 100}},
      {512, {0, kAbsent, 100, kAbsent}}, {1024, {kAbsent, 0, kAbsent, 100}},
  };
  for (const auto& c : cases) {
    // Fields stored one after the other put the later one at 4 * 100 + 50 = 450. Orders 512 and
    // 1024 hold one field, so the other's lines have no place.
    const HostRows rows = MakeHostRows(FieldLayoutOf(c.fieldOrder), 8, 100, 50);
    for (uint32_t line = 0; line < 4; ++line) {
      EXPECT_EQ(rows.Holds(line) ? rows.Offset(line) : kAbsent, c.offsets[line])
          << c.fieldOrder << " " << line;
    }
  }
}

TEST(HostRows, EachStoredFieldOfASplitBufferHasBothPlanes) {
  EXPECT_EQ(MakeSplitHostRows(kInterleavedFields, 1080, 3840, 0).highBytesStart, 1'036'800u);

  const SplitHostRows rows = MakeSplitHostRows(kFirstFieldFirst, 1080, 3840, 4096);
  EXPECT_EQ(rows.lowBits.Offset(3), 2'592'000u + 4096 + 960);
  EXPECT_EQ(rows.highBytesStart + rows.highBytes.Offset(3), 3'110'400u + 4096 + 3840);
}

TEST(HostRows, V210Places) {
  // Six pixels take 16 bytes, three samples to a four-byte word. Pixel 16 is two groups and four
  // pixels in: 32 bytes, then sample 8, which is in the word at byte 8 from bit 20 up.
  const struct {
    uint32_t x;
    V210Place place;
  } cases[] = {{16, {40, 20}}, {32, {84, 10}}, {112, {296, 20}}, {1424, {3796, 10}}};
  for (const auto& c : cases) {
    EXPECT_EQ(V210PlaceOf(c.x).byteOffset, c.place.byteOffset) << c.x;
    EXPECT_EQ(V210PlaceOf(c.x).phase, c.place.phase) << c.x;
  }
}

TEST(HostRows, RowBytesOfAHostThatStatesNone) {
  const struct {
    uint32_t colorSpace, type, order;
    uint32_t hostBytes, formatterBytes;
  } cases[] = {
      {CS_YCbCr709, CT_10Bit_2_8, CCO_CbYCrY, 2560, 2560},
      {CS_YCbCr601, CT_FLOAT, CCO_YCbCr3A, 15360, 10240},
      {CS_YCbCr709, CT_V210, CCO_YCbYCr, 3456, 3456},
      {CS_YCbCr709, CT_V210, CCO_YCbCr4B, 6912, 3456},
      {CS_RGB, CT_SHORT, CCO_BGRA, 10240, 10240},
      {CS_RGB, CT_UCHAR, CCO_BGR, 3840, 5120},
      {CS_RGB, CT_UCHAR, CCO_CbYCrY, 0, 5120},
      {CS_SingleComponent, CT_UCHAR, CCO_ARGB, 1280, 5120},
      {CS_RGB, 0, CCO_ARGB, 0, 0},
  };
  // DefaultRowBytes is not told the component order, so for CCO_BGR it assumes four bytes a pixel,
  // not three. A v210 row is made up of whole 128-byte blocks of 48 pixels: 1280 pixels need 27
  // blocks, or 3456 bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(ComputeRowBytes(1280, c.colorSpace, c.type, c.order), c.hostBytes);
    EXPECT_EQ(DefaultRowBytes(1280, c.colorSpace, c.type), c.formatterBytes);
  }
}

}  // namespace
}  // namespace da100
