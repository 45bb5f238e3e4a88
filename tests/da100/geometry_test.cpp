// Where macroblocks lie in a host buffer, and which rows can hold a line.
#include "da100/decode_geometry.h"
#include "da100/engine_fixture.h"
#include "da100/host_buffer.h"

namespace da100 {
namespace {

Configuration CodedRaster(const HostFormat& host) {
  return {FindVideoStandard(host.standard), host.Desc(), true, {}};
}

// A pitch of zeros is resolved to the format's default before the geometry sees it.
DecodeGeometry GeometryOf(const HostFormat& host, HostPitch pitch = {}) {
  const Configuration config = CodedRaster(host);
  DecodeGeometry geometry;
  geometry.UpdateGeometry(config, ResolvePitch(config, pitch));
  return geometry;
}

// The offsets are worked out by hand. For v210, six pixels take 16 bytes and a word holds three
// 10-bit components: x = 112 is 18 groups (288 bytes) plus 8 components, that is two more words
// and 20 bits, hence 296 and phase 20. Formats with separate fields halve y, so 1072 becomes row
// 536.
TEST(DecodeGeometry, PlacesAMacroblockInEachPixelSize) {
  const struct {
    HostFormat host;
    uint32_t x, y;
    ptrdiff_t offset;
    uint32_t v210Phase = 0;
  } cases[] = {
      {{.standard = 2400, .type = CT_FLOAT}, 32, 16, 16 * 11520 + 256},
      {{.standard = 2400, .fields = BFO_Field2Only, .type = CT_USHORT_2_14}, 32, 1072, 536 * 5760 + 128},
      {{.colorSpace = CS_RGB, .type = CT_SHORT, .order = CCO_BGRA}, 16, 32, 32 * 7680 + 128},
      {{.standard = 2401, .type = CT_V210}, 112, 16, 16 * 3456 + 296, 20},
      {{.standard = 2400, .fields = BFO_Field1First, .type = CT_V210}, 32, 1072, 536 * 3840 + 84, 10},
  };
  // Larger than the biggest offset, so the pointers compared below stay within one buffer.
  Bytes pixels(4'000'000);
  for (const auto& test : cases) {
    MacroblockOutputInfo info;
    const DecodeGeometry geometry = GeometryOf(test.host);
    EXPECT_EQ(geometry.PlaceInHost(pixels.data(), test.x, test.y, info) - pixels.data(), test.offset)
        << test.host;
    EXPECT_EQ(info.v210Phase, test.v210Phase) << test.host;
  }
}

TEST(DecodeGeometry, PlacesAMacroblockInBothPlanesOfTheSplitLayout) {
  const HostFormat host{.standard = 2400, .fields = BFO_Field2First, .type = CT_10Bit_2_8};
  Bytes pixels(1'000'000);
  MacroblockOutputInfo info;
  GeometryOf(host, {3840, 0}).PlaceInHost(pixels.data(), 48, 32, info);
  EXPECT_EQ(info.lowBitsDest - pixels.data(), 16 * 960 + 24);
  // The low bits come first, in rows a quarter as long: 540 rows of 960 bytes make 518'400.
  EXPECT_EQ(info.highBitsDest - pixels.data(), 518'400 + 16 * 3840 + 96);
}

// The least row counts only the words in use: 1280 v210 pixels have 2560 components, which need
// 854 words or 3416 bytes, although the default pitch is 3456.
TEST(HostBuffer, RowsMustHoldTheBytesThatALineUses) {
  const struct {
    HostFormat host;
    int32_t least;
    bool anyMore = true;
  } cases[] = {
      {{.standard = 2401, .type = CT_V210}, 3416},
      {{.standard = 2400, .type = CT_V210}, 3840},
      {{.standard = 2400, .fields = BFO_Field1Only, .resolution = RES_Quarter}, 720},
      {{.colorSpace = CS_RGB, .order = CCO_ARGB}, 3840},
      {{.type = CT_10Bit_2_8}, 1920, false},
  };
  for (const auto& test : cases) {
    const Configuration config = CodedRaster(test.host);
    EXPECT_FALSE(RowBytesFit(config, test.least - 4)) << test.host;
    EXPECT_TRUE(RowBytesFit(config, test.least)) << test.host;
    // The split layout refuses 1922 because its low-bit rows are a quarter as long, and 1922 has
    // no whole quarter.
    EXPECT_EQ(RowBytesFit(config, test.least + 2), test.anyMore) << test.host;
  }
}

}  // namespace
}  // namespace da100
