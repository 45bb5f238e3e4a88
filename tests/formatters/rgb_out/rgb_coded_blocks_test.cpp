/*
 * Checks output from macroblocks that already hold R'G'B', as twelve blocks of 64 samples with
 * red, green and blue pairs for the upper half and then for the lower. Each test builds a host
 * whose pixel size and chroma structure follow from the component order, may then change its info,
 * and formats through the fixture, which initialises the formatter anew on each call. The results
 * pin down rounding, block placement, and where plain and SIMD classes accept different settings.
 */
#include <algorithm>

#include "formatters/rgb_out/rgb_output_fixture.h"

namespace da100 {
namespace {

RgbHost MakeHost(Twin twin, DF_ColorComponentOrder_t order, uint16_t width = 16) {
  const bool withAlpha = order != CCO_RGB && order != CCO_BGR;
  RgbHost host(twin, Role::kRgbCoded, width, 16, withAlpha ? 4 : 3);
  host.info.componentOrder = order;
  host.info.chromaStructure = withAlpha ? kRgbFourComponents : kRgbThreeComponents;
  return host;
}

TEST(RgbCodedRgbOutput, RoundsAndSaturatesSamples) {
  // The samples are codes times 16, so 8039 and 8040 lie on either side of code 502.5: the 10-bit
  // formats give 502 * 64 = 32128 and 503 * 64 = 32192. The last two samples exceed code 1023 and
  // show how each class saturates.
  constexpr uint16_t kSamples[] = {0, 16 * 64, 8039, 8040, 16 * 1019, 16376, 65535};
  const struct {
    Twin twin;
    std::array<int, std::size(kSamples)> expected;
  } cases[] = {
      {kPlain8, {1, 16, 126, 126, 255, 255, 255}},
      {kSimd8, {0, 16, 126, 126, 255, 255, 255}},
      {kPlain16, {0, 4112, 32281, 32285, 65470, 65535, 65535}},
      {kSimd16, {0, 4112, 32281, 32285, 65470, 65535, 0}},
      {kPlain10, {0, 4096, 32128, 32192, 65216, 65472, 65472}},
      {kSimd10, {0, 4096, 32128, 32192, 65216, 65472, 65472}},
      {kPlain214, {-1197, 0, 8192, 8211, 17862, 17936, 17936}},
      {kSimd214, {-1197, 0, 8192, 8211, 17862, 17936, 17936}},
  };
  std::vector<uint16_t> blocks(768);
  std::ranges::copy(kSamples, blocks.begin());
  for (const auto& c : cases) {
    RgbHost host = MakeHost(c.twin, CCO_ARGB);
    ASSERT_EQ(host.FormatBlocks(blocks), kStageOk);
    for (size_t x = 0; x < c.expected.size(); ++x) EXPECT_EQ(host.Pixel(x)[0], c.expected[x]) << c.twin;
    // Here plain classes write opaque alpha too, unlike their YCbCr counterparts, which write 0.
    EXPECT_EQ(host.Alpha(0), c.twin.Opaque()) << c.twin;
  }
}

TEST(RgbCodedRgbOutput, PutsEachBlockInItsPlaceInEveryOrder) {
  std::vector<uint16_t> blocks(2 * 768);
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = 16 * (i / 64);
  const struct {
    DF_ColorComponentOrder_t order;
    size_t components;
    size_t positions[3];
  } cases[] = {
      {CCO_ARGB, 4, {1, 2, 3}}, {CCO_BGRA, 4, {2, 1, 0}}, {CCO_RGB, 3, {0, 1, 2}}, {CCO_BGR, 3, {2, 1, 0}}};
  for (const auto& c : cases) {
    RgbHost host = MakeHost(kSimd10, c.order, 32);
    ASSERT_EQ(host.FormatBlocks(blocks, 2), kStageOk);
    for (size_t row = 0; row < 16; ++row) {
      for (size_t x = 0; x < 32; ++x) {
        for (size_t plane = 0; plane < 3; ++plane) {
          // Each sample holds its block's number, so the output names its source. Pixel 25 of row
          // 9 in blue comes from block 12 + 6 + 4 + 1 = 23 and reads 64 * 23 = 1472.
          const int block = x / 16 * 12 + row / 8 * 6 + plane * 2 + x % 16 / 8;
          ASSERT_EQ(host.Component(x * c.components + c.positions[plane], row), 64 * block) << c.order;
        }
      }
    }
  }
}

TEST(RgbCodedRgbOutput, TwinsRefuseDifferentThings) {
  const std::vector<uint16_t> blocks(768);
  for (const Twin twin : kTwins) {
    SCOPED_TRACE(twin);
    RgbHost host = MakeHost(twin, CCO_YCbYCr);
    // SIMD classes report success for an order they cannot write, so only the untouched buffer
    // below shows that nothing happened.
    EXPECT_EQ(host.FormatBlocks(blocks), twin.plain ? kStageNotSupported : kStageOk);
    EXPECT_EQ(host.FormatLines(Lines<uint8_t>(16, 1, {})), kStageNotSupported);
    EXPECT_EQ(host.FormatPlanes({16, 1, {}}),
              twin.type == CT_UCHAR || twin.type == CT_SHORT ? kStageOk : kStageNotSupported);
    EXPECT_EQ(host.formatter->Reserved(), kStageNotSupported);
    EXPECT_TRUE(host.buffer.Untouched());

    RgbHost crossed = MakeHost(twin, CCO_RGB);
    crossed.info.chromaStructure = kRgbFourComponents;
    EXPECT_EQ(crossed.FormatBlocks(blocks), twin.plain ? kStageNotSupported : kStageOk);
    // When order and structure disagree, plain classes refuse and SIMD classes write all the same.
    EXPECT_EQ(crossed.buffer.Untouched(), twin.plain);

    RgbHost reduced = MakeHost(twin, CCO_BGRA);
    reduced.info.resolution = RES_Half;
    reduced.info.fieldOrder = BFO_Field1Only;
    reduced.info.outRowBytes = reduced.rowBytes;
    EXPECT_EQ(reduced.FormatBlocks(blocks), twin.plain ? kStageOk : kStageNotSupported);
    // A half-size macroblock covers 8 by 8 pixels, so pixel 7 of row 7 is the last one written.
    EXPECT_EQ(reduced.Untouched(7, 7), !twin.plain);
    EXPECT_TRUE(reduced.Untouched(7, 8));
  }
}

}  // namespace
}  // namespace da100
