/*
 * Formats host R'G'B' pictures directly into blocks of R'G'B' samples and checks where each
 * component lands, how extreme values clip and which settings are refused. RgbCodedHost() makes a
 * host whose chroma structure follows from its component order; the tests then paint it or spoil a
 * setting before they ask for blocks. Expected samples are 10-bit codes minus 512.
 */
#include "formatters/input/input_fixture.h"

namespace da100 {
namespace {

InputHost RgbCodedHost(InputClass c, DF_ColorComponentOrder_t order) {
  const bool three = order == CCO_RGB || order == CCO_BGR;
  InputHost host(c, 32, 16, three ? 3 : 4);
  host.rgbCoded = true;
  host.info.componentOrder = order;
  host.info.chromaStructure = three ? kRgbThreeComponents : kRgbFourComponents;
  host.info.blockLayout = MBL_RGB12;
  return host;
}

// Lies between 2 and 251, so that four times the tag, even with 8 added, stays at 8 to 1012 and is
// not clipped.
int Tag(int x, int row, int component) { return 2 + (x * 7 + row * 31 + component * 83) % 250; }

TEST(RgbCodedBlocks, PlaceEveryComponentAndPadBelowThePicture) {
  for (const InputClass c : RgbClasses()) {
    const int scale = c.type == CT_UCHAR ? 1 : c.type == CT_SHORT ? 257 : c.type == CT_USHORT_10_6 ? 256 : 64;
    for (const auto order : {CCO_ARGB, CCO_BGRA, CCO_RGB, CCO_BGR}) {
      InputHost host = RgbCodedHost(c, order);
      host.Paint([&](int x, int row) {
        return Triple{Tag(x, row, 0) * scale, Tag(x, row, 1) * scale, Tag(x, row, 2) * scale};
      });
      host.info.fieldOrder = BFO_Field2First;
      host.info.firstRowOffset = 3;
      host.options.padRows = order == CCO_BGR;
      // With padRows, the SIMD classes take 16 - 3 = 13 lines from the host and the plain ones 8;
      // the lines below hold 1023 - 512 = 511. Without it, firstRowOffset changes nothing.
      const int lines = !host.options.padRows ? 16 : c.simd ? 13 : 8;

      const Samples blocks = host.Blocks(2, 2 * 768);
      for (int i = 0; i < 2 * 768; ++i) {
        const int block = i % 768 / 64, x = i / 768 * 16 + block % 2 * 8 + i % 8,
                  line = block / 6 * 8 + i / 8 % 8;
        const int tag = Tag(x, line / 2 + (line % 2 ? 0 : 8), block % 6 / 2);
        const int code =
            4 * tag + (c == Rgb(CT_UCHAR, kPlain) ? 8 : 0) - (c == Rgb(CT_USHORT_2_14, kSimd) && tag > 128);
        ASSERT_EQ(blocks[i], line < lines ? code - 512 : 511) << c << ", order " << order << " at " << i;
      }
    }
  }
}

TEST(RgbCodedBlocks, SaturateAsTheirClassDoes) {
  const struct {
    DF_ComponentType_t type;
    int component, plain, simd;
  } kCases[] = {{CT_UCHAR, 0, 8, 0},
                {CT_UCHAR, 255, 1019, 1020},
                {CT_SHORT, 65535, 1019, 1020},
                {CT_USHORT_10_6, 0xFFE0, 1019, 1023},
                {CT_USHORT_2_14, 0x8000, 4, 0},
                {CT_USHORT_2_14, 0x7FFF, 1019, 1023}};
  for (const auto& test : kCases) {
    for (const bool simd : {kPlain, kSimd}) {
      InputHost host = RgbCodedHost(Rgb(test.type, simd), CCO_BGRA);
      host.Fill({test.component, test.component, test.component});
      EXPECT_EQ(host.Blocks(1, 768), Samples(768, (simd ? test.simd : test.plain) - 512))
          << Rgb(test.type, simd);
    }
  }
}

// The buffers of Lines() and Blocks() hold no samples here, so any write would pass their end.
// Without Init, the plain formatters report that they are not ready, while the SIMD ones already
// reject the settings.
TEST(RgbCodedBlocks, RefuseWithoutAWrite) {
  for (const InputClass c : RgbClasses()) {
    SCOPED_TRACE(c);
    InputHost host = RgbCodedHost(c, CCO_CbYCrY);
    int16_t block = 0;
    host.Lines(0, 2, 0, kStageNotSupported);
    host.Blocks(1, 0, kStageNotSupported);
    EXPECT_EQ(host.Create()->FormatBlocks(host.bytes.data(), &block, 1, &host.options),
              c.simd ? kStageNotSupported : kStageNotReady);
    if (c.simd) continue;
    host.info.componentOrder = CCO_RGB;
    host.Blocks(1, 0, kStageNotSupported);
    host.info.chromaStructure = kChroma422;
    host.Blocks(1, 0, c.type == CT_USHORT_2_14 ? kStageNotSupported : kStageNotRgbCoded);
  }
}

}  // namespace
}  // namespace da100
