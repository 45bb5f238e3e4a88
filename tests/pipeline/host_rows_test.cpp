#include "pipeline/host_rows.h"

#include <gtest/gtest.h>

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
  const struct {
    uint32_t x;
    V210Place place;
  } cases[] = {{16, {40, 20}}, {32, {84, 10}}, {112, {296, 20}}, {1424, {3796, 10}}};
  for (const auto& c : cases) {
    EXPECT_EQ(V210PlaceOf(c.x).byteOffset, c.place.byteOffset) << c.x;
    EXPECT_EQ(V210PlaceOf(c.x).phase, c.place.phase) << c.x;
  }
  EXPECT_EQ(DefaultRowBytes(CT_V210, CS_YCbCr709, 1280), 3456u);
}

}  // namespace
}  // namespace da100
