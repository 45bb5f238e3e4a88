#include "formatters/input/input_fixture.h"

namespace da100 {
namespace {

constexpr int kWidth = 22, kFill = GuardedBuffer::kFill;

void AskForBytes(InputHost& host, ChromaStructure structure) {
  host.info.planarSampleBytes = 1;
  host.info.chromaStructure = structure;
  host.info.bitDepth = 8;
  host.info.clipLimits = {255, 0, 255, 0};
  host.options.keepUnsigned = 1;
}

TEST(BytePlanes, HoldTheCodesOfTheLinesInEightBits) {
  const struct {
    ChromaStructure structure;
    uint32_t fieldOrder;
    std::vector<std::array<int, 2>> chromaLines;  // those averaged for each row
  } kCases[] = {{kChroma422, BFO_Field2First, {{4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
                {kChroma420Lines, BFO_Interleaved, {{4, 6}, {5, 7}, {8, 9}}},
                {kChroma420LinesB, BFO_Progressive, {{4, 5}, {6, 7}, {8, 9}}}};
  for (const InputClass c : AllClasses()) {
    if (!c.simd) continue;
    for (const auto& test : kCases) {
      SCOPED_TRACE(testing::Message() << c << ", structure " << test.structure);
      InputHost host(c, kWidth, 10);
      host.FillWithNoise();
      host.info.fieldOrder = test.fieldOrder;
      host.info.clipLimits = {1023, 0, 1023, 0};
      host.options.keepUnsigned = 1;
      const Planes codes = host.Lines();

      AskForBytes(host, test.structure);
      const int chromaRows = test.structure == kChroma422 ? 10 : 5, firstRow = chromaRows * 4 / 10;
      const Samples bytes = host.Lines<uint8_t>(4, 10, kWidth * (10 + chromaRows)).samples;
      // The R'G'B' classes come to their bytes by other roundings, and the float class leaves the last pair.
      const int tolerance = !c.IsRgb() ? 0 : c.type == CT_USHORT_2_14 || c.type == CT_SHORT ? 2 : 1;
      const auto expect = [&](int at, int line, int code) {
        const bool written = line >= 4 && line < (c.type == CT_FLOAT ? 8 : 10);
        ASSERT_NEAR(bytes[at], written ? std::min((code + 2) / 4, 255) : kFill, written ? tolerance : 0)
            << at;
      };
      for (int x = 0; x < kWidth; ++x) {
        for (int line = 0; line < 10; ++line) expect(line * kWidth + x, line, codes.Y(x, line));
        for (int row = 0; row < chromaRows; ++row) {
          const auto lines = row < firstRow ? std::array{0, 0} : test.chromaLines[row - firstRow];
          const int at = kWidth * 10 + (row * kWidth + x) / 2;
          expect(at, lines[0], (codes.Cb(x, lines[0]) + codes.Cb(x, lines[1]) + 1) / 2);
          expect(at + chromaRows * kWidth / 2, lines[0],
                 (codes.Cr(x, lines[0]) + codes.Cr(x, lines[1]) + 1) / 2);
        }
      }
    }
  }
}

TEST(BytePlanes, HaveTheLevelsOfTheirClass) {
  const struct {
    DF_ComponentType_t type;
    int bitDepth;
    Triple rgb, expected;
  } kCases[] = {
      {CT_UCHAR, 10, {0, 0, 255}, {18, 255, 116}},  // chroma is not clipped
      {CT_USHORT_10_6, 8, {0, 0, 65535}, {19, 240, 116}},
      {CT_USHORT_10_6, 10, {0, 0, 65535}, {74, 240, 116}},
      {CT_USHORT_10_6, 8, {32768, 32768, 32768}, {128, 128, 128}},
      {CT_SHORT, 8, {49152, 49152, 49152}, {191, 128, 128}},
      {CT_USHORT_2_14, 8, {12288, 12288, 12288}, {191, 128, 128}},
  };
  for (const auto& test : kCases) {
    InputHost host(Rgb(test.type, kSimd), 16, 4);
    AskForBytes(host, kChroma422);
    host.info.bitDepth = test.bitDepth;
    host.info.clipLimits = {235, 16, 240, 16};
    host.Fill(test.rgb);
    EXPECT_EQ(host.Lines<uint8_t>(0, 4, 128).At(4, 3), test.expected) << test.type;
  }
}

TEST(BytePlanes, AverageChromaBelowZeroWithItsSign) {
  InputHost host(Rgb(CT_USHORT_10_6, kSimd), 16, 4);
  AskForBytes(host, kChroma420Lines);
  host.Paint([](int, int row) { return row < 2 ? Triple{65535, 65535, 0} : Triple{}; });
  EXPECT_EQ(host.Lines<uint8_t>(0, 4, 96).samples[64], ((-12 + 512) / 2 + 2) / 4);
}

TEST(BytePlanes, OfOneFieldTakeEveryOtherLineOrRefuseToOverflow) {
  InputHost host(Yuv(CT_UCHAR, kSimd), 2, 8);
  for (size_t i = 0; i < host.bytes.size(); ++i) host.bytes[i] = i / 4 * 10 + i % 4;
  AskForBytes(host, kChroma420Lines);
  host.info.singleFieldPlanar = true;
  EXPECT_EQ(host.Lines<uint8_t>(0, 8, 12).samples, (Samples{1, 3, 21, 23, 41, 43, 61, 63, 10, 50, 12, 52}));

  InputHost allLines(Rgb(CT_SHORT, kSimd), 2, 8);
  AskForBytes(allLines, kChroma420Lines);
  allLines.info.singleFieldPlanar = true;
  EXPECT_EQ(allLines.Lines<uint8_t>(0, 4, 12).samples,
            (Samples{0, 0, 0, 0, 0, 0, 0, 0, 128, kFill, 128, kFill}));
  allLines.Lines<uint8_t>(0, 8, 0, kStageNotSupported);
}

TEST(BytePlanes, TellOfOddCountsAndOtherStructures) {
  for (const InputClass c : AllClasses()) {
    SCOPED_TRACE(c);
    InputHost host(c, 16, 8);
    AskForBytes(host, kChroma420Blocks);
    host.Lines<uint8_t>(0, 8, 0, c.simd ? kStageBadChroma : kStageBadSampleSize);
    if (!c.simd) continue;
    host.info.chromaStructure = kChroma422;
    const Planes planes = host.Lines<uint8_t>(0, 7, 256, c.type == CT_FLOAT ? kStageOk : kStageOddCount);
    EXPECT_NE(planes.Y(15, 3), kFill);
    EXPECT_EQ(planes.Y(0, 4), kFill);
  }
}

}  // namespace
}  // namespace da100
