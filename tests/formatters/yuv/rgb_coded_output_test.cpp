/*
 * Turns macroblocks of coded R, G and B into YCbCr host pictures and compares them with the
 * expected pixels. RgbBlocks lays out the colours, RgbInfo selects that layout, and each test
 * passes the blocks to FormatBlocks with a macroblock record from the same HostPicture. Plain and
 * SIMD classes differ in how they take chroma and in their limits, so the value table lists them
 * apart.
 */
#include "formatters/yuv/host_picture.h"

namespace da100 {
namespace {

DA100_TEST_EVERY_FAMILY(RgbCoded);

using Rgb = std::array<int, 3>;

// A macroblock with `rgbAt(x, blockRow)` in it.
template <class Colours>
std::vector<uint16_t> RgbBlocks(Colours rgbAt) {
  std::vector<uint16_t> blocks(768);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      for (int c = 0; c < 3; ++c) {
        // Six blocks cover the upper eight rows and six the lower, two side by side for each
        // colour. For x = 9, y = 10 and c = 1 that is block 6 + 2 + 1 = 9, and the sample is 576 +
        // 16 + 1 = 593.
        blocks[(y / 8 * 6 + 2 * c + x / 8) * 64 + y % 8 * 8 + x % 8] = rgbAt(x, y)[c] * 16;
      }
    }
  }
  return blocks;
}

FormatterInfo_t RgbInfo(const HostPicture& host) {
  FormatterInfo_t info = host.Info();
  info.blockLayout = MBL_RGB12;
  return info;
}

// The second macroblock of a row, which in v210 starts inside a word.
TEST_P(RgbCoded, GreysLandInTheirPlaces) {
  const Shape shape{48, 16, 1, CCO_YCbYCr, 16};
  HostPicture host(GetParam().type, shape), expected(GetParam().type, shape);
  // Greys are multiples of 4, so the 8-bit classes can hold these 10-bit codes without loss.
  const auto grey = [](int x, int row) { return Tag(x, row, 0) / 4 * 4; };
  auto blocks = RgbBlocks([&](int x, int row) { return Rgb{grey(x, row), grey(x, row), grey(x, row)}; });
  MacroblockOutputInfo record = host.Macroblock(16, 0);
  record.fieldDCT = true;
  EXPECT_EQ(
      GetParam().RgbCodedOutput(RgbInfo(host))->FormatBlocks(blocks.data(), host.Dst(16, 0), 1, &record),
      kStageOk);
  for (int y = 0; y < 16; ++y) {
    // With fieldDCT even output rows come from block rows 0 to 7 and odd ones from 8 to 15, so y =
    // 5 shows row 10.
    const int row = y % 2 * 8 + y / 2;
    for (int x = 0; x < 16; x += 2) expected.PutCodes(16 + x, y, {grey(x, row), 512, grey(x + 1, row), 512});
  }
  EXPECT_TRUE(host.Equals(expected));
}

TEST(RgbCodedValues, AreThoseOfEachClass) {
  constexpr Rgb kRed{1023, 0, 0}, kBlue{0, 0, 1023}, kWhite{1023, 1023, 1023}, kBlack{},
      kStudioRed{940, 64, 64};
  const auto luma = [](int word) { return ElementOf(CT_FLOAT, true, word); };
  const auto chroma = [](int word) { return ElementOf(CT_FLOAT, false, word); };
  // Red beside blue shows where chroma comes from: the 8-bit SIMD class gives that of red alone,
  // 98 and 254, and the plain one roughly the mean of both. Studio red has luma 64 + 0.2126 * 876
  // = 250, or 325 with the weight 0.299 of matrix601.
  const struct {
    Family family;
    Rgb first, second;
    HostPicture::Elements elements;
    bool matrix601 = false;
  } kCases[] = {
      {{CT_UCHAR, kPlain}, kRed, kBlue, {54, 176, 18, 185}},
      {{CT_UCHAR, kSimd}, kRed, kBlue, {54, 98, 18, 254}},
      {{CT_UCHAR, kSimd}, kBlack, kWhite, {1, 128, 254, 128}},
      {{CT_USHORT_10_6, kPlain}, kRed, kBlue, {13918, 45315, 4727, 47617}},
      {{CT_USHORT_10_6, kSimd}, kRed, kBlue, {13918, 25096, 4727, 65279}},
      {{CT_USHORT_2_14, kPlain}, kRed, kBlue, {2870, 3585, 184, 4242}},
      {{CT_USHORT_2_14, kSimd}, kBlack, kWhite, {-1122, 0, 17880, 0}},
      {{CT_FLOAT, kPlain}, kBlack, kWhite, {luma(0), 0, luma(65472), 0}},
      {{CT_FLOAT, kSimd}, kRed, kBlack, {luma(13918), chroma(25096), luma(0), chroma(65535)}},
      {{CT_10Bit_2_8, kPlain}, kStudioRed, kStudioRed, {325, 360, 325, 960}, true},
      {{CT_10Bit_2_8, kSimd}, kBlue, kBlack, {73, 1019, 4, 464}},
      {{CT_V210, kPlain}, kStudioRed, kStudioRed, {250, 409, 250, 960}},
      {{CT_V210, kSimd}, kBlue, kBlack, {73, 1019, 4, 464}},
  };
  for (const auto& test : kCases) {
    HostPicture host(test.family.type, {16, 16}), expected(test.family.type, {16, 16});
    FormatterInfo_t info = RgbInfo(host);
    info.matrix601 = test.matrix601;
    auto blocks = RgbBlocks([&](int x, int) { return x % 2 ? test.second : test.first; });
    MacroblockOutputInfo record = host.Macroblock(0, 0);
    test.family.RgbCodedOutput(info)->FormatBlocks(blocks.data(), host.Dst(0, 0), 1, &record);
    for (int i = 0; i < 16 * 16; i += 2) expected.Put(i % 16, i / 16, test.elements);
    EXPECT_TRUE(host.Equals(expected)) << test.family.Name();
  }
}

TEST_P(RgbCoded, OnlyThePlainClassesMindTheChromaStructure) {
  const Family family = GetParam();
  HostPicture host(family.type, {16, 16});
  FormatterInfo_t info = RgbInfo(host);
  info.chromaStructure = kChroma411Blocks;
  uint16_t blocks[768] = {};
  MacroblockOutputInfo record = host.Macroblock(0, 0);
  EXPECT_EQ(family.RgbCodedOutput(info)->FormatBlocks(blocks, host.Dst(0, 0), 1, &record),
            family.simd || family.type == CT_10Bit_2_8 ? kStageOk : kStageNotSupported);
  // The plain 8+2 class reports kStageOk yet writes nothing, so the status alone does not tell
  // whether pixels came out.
  EXPECT_EQ(host.Untouched(), !family.simd);
}

}  // namespace
}  // namespace da100
