/*
 * Formats planar lines into host pictures through the output formatters and compares the result
 * byte for byte with pictures painted by the HostPicture model. TenBitLines feeds the formatters
 * 16-bit samples that hold 10-bit codes, ByteLines feeds them 8-bit samples. In both,
 * PlanarPicture::Format hands the planes to FormatLine, and the expected picture starts from the
 * same fill, so a byte written outside the rows shows up as a difference. Where plain and SIMD
 * classes behave differently, the expected picture is worked out from the family.
 */
#include "formatters/yuv/host_picture.h"

namespace da100 {
namespace {

DA100_TEST_EVERY_FAMILY(TenBitLines);
DA100_TEST_EVERY_FAMILY(ByteLines);

// Clearing has to come before painting, as PutSample merges each v210 sample into the word already
// there. A width of 2 has four samples, so the second word holds one and its other bits must be
// zero, not fill. With padding the formatter knows the row bytes and zeroes the whole row.
template <class Codes>
HostPicture PaintedLines(DF_ComponentType_t type, Shape shape, Codes codesAt) {
  HostPicture picture(type, shape);
  for (int y = 0; y < shape.lines; ++y) picture.ClearV210Row(y, shape.padding > 0);
  picture.Paint(codesAt);
  return picture;
}

TEST_P(TenBitLines, FillExactlyTheirRows) {
  for (const int width : {2, 4, 6, 16, 46, 80, 96, 130}) {
    // Field codes 4 and 8 store the lines as two fields, 4 with the even lines first and 8 with
    // the odd ones. The first shape passes no row bytes, so the formatter has to derive them from
    // the width.
    for (const Shape shape : {Shape{width, 4, 1, CCO_YCbYCr}, Shape{width, 4, 4, CCO_CbYCrY, 16, 48},
                              Shape{width, 4, 8, CCO_YCbYCr, 32}}) {
      HostPicture host(GetParam().type, shape);
      PlanarPicture<uint16_t> lines(width, 4, TaggedPair);
      EXPECT_EQ(lines.Format(*GetParam().TenBitLineOutput(host.Info()), host, 0, 4), kStageOk);
      EXPECT_TRUE(host.Equals(PaintedLines(GetParam().type, shape, TaggedPair)))
          << "width " << width << ", order " << shape.fieldOrder;
    }
  }
}

TEST_P(TenBitLines, StoreEveryCodeWithinTheirLimits) {
  // Over 1024 pairs each component meets every code from 0 to 1023. The ^ 1 swaps neighbours, 0 1
  // 2 3 to 1 0 3 2, so that Y1 differs from Y0 and a mix-up is seen.
  const auto ramp = [](int x, int) { return Pair{x / 2, 1023 - x / 2, x / 2 ^ 1, x / 2}; };
  HostPicture host(GetParam().type, {2048, 1}), expected(GetParam().type, {2048, 1});
  PlanarPicture<uint16_t> line(2048, 1, ramp);
  line.Format(*GetParam().TenBitLineOutput(host.Info()), host, 0, 1);
  expected.ClearV210Row(0, false);
  for (int x = 0; x < 2048; x += 2) {
    Pair words = ramp(x, 0);
    // The limit applies to words, not codes, as the SIMD 10.6 class stops at 65279, which is 1019
    // * 64 + 63 and no whole code.
    for (int& word : words) word = LimitedWord(GetParam(), word);
    expected.PutWords(x, 0, words);
  }
  EXPECT_TRUE(host.Equals(expected));
  // The SIMD 2.14 class limits its source in place, so the first Cb, 1023 before the call, is 1019
  // after it.
  EXPECT_EQ(line.cb[0], GetParam().simd && GetParam().type == CT_USHORT_2_14 ? 1019 : 1023);
}

// White as a float is the largest value below 1: 940 * 64 - 4096 = 56064, whose product with the
// rounded scale in ElementOf falls just short of 1. The comparison is by bytes, so 1.0 itself
// would fail.
TEST(TenBitLineValues, AreTheNominalOnes) {
  const struct {
    DF_ComponentType_t type;
    HostPicture::Elements blackLowWhiteHigh;
  } kCases[] = {{CT_UCHAR, {16, 16, 235, 240}},
                {CT_USHORT_10_6, {4096, 4096, 60160, 61440}},
                {CT_USHORT_2_14, {0, -8192, 16384, 8192}},
                {CT_FLOAT, {0, -0.5, std::bit_cast<float>(0x3F7FFFFF), 0.5}}};
  for (const auto& test : kCases) {
    HostPicture host(test.type, {2, 1}), expected(test.type, {2, 1});
    PlanarPicture<uint16_t> line(2, 1, Flat({64, 64, 940, 960}));
    line.Format(*Family{test.type, kSimd}.TenBitLineOutput(host.Info()), host, 0, 1);
    expected.Put(0, 0, test.blackLowWhiteHigh);
    EXPECT_TRUE(host.Equals(expected)) << test.type;
  }
}

TEST_P(TenBitLines, AreConvertedTo601) {
  HostPicture host(GetParam().type, {48, 1});
  // This is full yellow. Its luma is 64 + 876 * (1 - 0.0722) = 877 in 709 and 64 + 876 * (1 -
  // 0.114) = 840 in 601.
  PlanarPicture<uint16_t> line(48, 1, Flat({877, 64, 877, 553}));
  line.Format(*GetParam().TenBitLineOutput(To601(host.Info())), host, 0, 1);
  EXPECT_TRUE(host.Equals(PaintedLines(GetParam().type, {48, 1}, Flat({840, 64, 840, 585}))));
}

TEST_P(TenBitLines, Of420TakeTheMeanChromaBetweenTwoLines) {
  const Shape shape{.width = 64, .lines = 4, .padding = 16};
  HostPicture host(GetParam().type, shape);
  FormatterInfo_t info = host.Info();
  info.chromaStructure = kChroma420Lines;
  PlanarPicture<uint16_t> lines(64, 4, [](int x, int y) { return Pair{64 + y, 100 + 13 * y, x + 8, 512}; });
  lines.Format(*GetParam().TenBitLineOutput(info), host, 0, 4, {.atBottomEdge = true});
  EXPECT_TRUE(host.Equals(PaintedLines(GetParam().type, shape, [](int x, int y) {
    return Pair{64 + y, std::array{100, 107, 113, 113}[y], x + 8, 512};
  })));
}

TEST(TenBitLinesTo8Bit, AreThinnedOutAtReducedResolution) {
  for (const bool simd : {kPlain, kSimd}) {
    for (const int scale : {2, 4}) {
      const Shape shape{.width = 64 / scale, .lines = 8 / scale, .padding = simd ? 16 : 0};
      HostPicture host(CT_UCHAR, shape);
      FormatterInfo_t info = host.Info();
      // The formatter is told the width of the source, while the picture and its row bytes have
      // the reduced size.
      info.width = 64;
      info.resolution = DF_Resolution_t(scale);
      PlanarPicture<uint16_t>(64, 8, TaggedPair)
          .Format(*Family{CT_UCHAR, simd}.TenBitLineOutput(info), host, 0, 8);
      EXPECT_TRUE(host.Equals(PaintedLines(CT_UCHAR, shape, [&](int x, int y) {
        Pair pair = TaggedPair(x * scale, y * scale);
        // Samples are picked, not averaged. At a scale of 4 the output pixels 2 and 3 are the
        // source pixels 8 and 12, with the chroma of 8; TaggedPair alone would take pixel 9 for
        // the second.
        pair[2] = Tag((x + 1) * scale, y * scale, 0);
        return pair;
      })));
    }
  }
}

TEST_P(TenBitLines, AreRefusedWithoutAWrite) {
  const Family family = GetParam();
  HostPicture host(family.type, {16, 2});
  PlanarPicture<uint16_t> lines(16, 2, TaggedPair);
  const auto formatter =
      CreateOutputFormatter(family.Context(false), family.type, RES_Full, true, CS_YCbCr709);
  EXPECT_EQ(lines.Format(*formatter, host, 0, 1), kStageNotReady);

  FormatterInfo_t info = host.Info();
  info.fieldOrder = 0;
  // Init takes the unknown field code; it is FormatLine that refuses it.
  formatter->Init(info);
  EXPECT_EQ(lines.Format(*formatter, host, 0, 2), kStageBadLayout);
  EXPECT_EQ(lines.Format(*formatter, host, 0, 0), kStageOk);
  // A call of no lines leaves the field code as it was.
  EXPECT_EQ(lines.Format(*formatter, host, 0, 2), kStageBadLayout);
  EXPECT_EQ(formatter->FormatLine(lines.y.data(), nullptr, lines.cr.data(), host.data(), 0, 1, nullptr),
            kStageNullArgument);

  info.chromaStructure = kChroma411Blocks;
  // With a single line the field code does not matter and the chroma structure decides: the SIMD
  // 10.6 class refuses 4:1:1, the others report success but write nothing. With two lines, as in
  // the cases below, the same SIMD class reports the layout instead.
  EXPECT_EQ(lines.Format(*family.TenBitLineOutput(info), host, 0, 1),
            family.simd && family.type == CT_USHORT_10_6 ? kStageBadChroma : kStageOk);
  EXPECT_TRUE(host.Untouched());

  // The 8-bit SIMD class and the v210 classes look at the field code only for 4:2:2, and the float SIMD
  // class also for 4:2:0; the others look at it whatever the chroma structure.
  const bool simdUchar = family.simd && family.type == CT_UCHAR;
  const bool simdFloat = family.simd && family.type == CT_FLOAT;
  const struct {
    ChromaStructure chroma;
    bool refused;
  } cases[] = {
      {kChroma420Lines, !simdUchar && family.type != CT_V210},
      {kChroma411Blocks, !simdUchar && !simdFloat && family.type != CT_V210},
  };
  for (const auto& test : cases) {
    // Each case gets a fresh picture, since an accepted call may write to it.
    HostPicture unknownFields(family.type, {16, 2});
    info.chromaStructure = test.chroma;
    EXPECT_EQ(lines.Format(*family.TenBitLineOutput(info), unknownFields, 0, 2),
              test.refused ? kStageBadLayout : kStageOk)
        << test.chroma;
    if (test.refused) {
      EXPECT_TRUE(unknownFields.Untouched()) << test.chroma;
    }
  }
}

// For 8-bit samples these classes return kStageOk and leave the host buffer as it was, so the
// status alone does not show that nothing was stored.
bool IgnoresByteLines(Family family) {
  return family.type == CT_FLOAT || (family.type == CT_USHORT_10_6 && !family.simd);
}

// Tag gives 8 to 1010, so these bytes lie between 2 and 252 and the SIMD limits of 1 and 254 do
// not alter them.
Pair TaggedBytes(int x, int y) {
  Pair pair = TaggedPair(x, y);
  for (int& sample : pair) sample /= 4;
  return pair;
}

Pair AsCodes(Pair bytes) { return {4 * bytes[0], 4 * bytes[1], 4 * bytes[2], 4 * bytes[3]}; }

TEST_P(ByteLines, KeepToTheVideoBytesOnlyInTheSimdRuns) {
  const Family family = GetParam();
  HostPicture host(family.type, {52, 1});
  PlanarPicture<uint8_t> line(52, 1, Flat({0, 255, 255, 0}));
  EXPECT_EQ(line.Format(*family.Output(host.Info()), host, 0, 1), kStageOk);
  if (IgnoresByteLines(family)) {
    EXPECT_TRUE(host.Untouched());
    return;
  }
  HostPicture expected(family.type, {52, 1});
  // The SIMD v210 class zeroes the whole row even without padding; 52 pixels use 140 of its 256
  // bytes.
  expected.ClearV210Row(0, family.simd);
  expected.Paint([&](int x, int) {
    // The SIMD run covers the first 32 of the 52 pixels. The other 20 keep 0 and 255, except that
    // the 2.14 class still raises 0 to 1.
    if (family.simd && family.type != CT_V210 && x < 32) return AsCodes({1, 254, 254, 1});
    const int low = family.simd && family.type == CT_USHORT_2_14;
    return AsCodes({low, 255, 255, low});
  });
  EXPECT_TRUE(host.Equals(expected));
}

// A plain class takes tight lines from the pointers on. A SIMD class counts double-length lines from line 0.
TEST_P(ByteLines, OfOneCallFindTheirSamplesAndRows) {
  const Family family = GetParam();
  if (IgnoresByteLines(family)) return;
  // 48 pixels fill 32 v210 words of three samples completely, so without padding the expected
  // picture needs no clearing.
  const Shape shape{.width = 48, .lines = 3, .order = CCO_YCbYCr, .padding = family.type == CT_V210 ? 0 : 16};
  HostPicture host(family.type, shape), expected(family.type, shape);
  PlanarPicture<uint8_t> lines(48, 6, TaggedBytes);
  EXPECT_EQ(lines.Format(*family.Output(host.Info()), host, 1, 2, {.rowStep = 2}), kStageOk);
  for (int i = 0; i < 2; ++i) {
    for (int x = 0; x < 48; x += 2) {
      expected.PutCodes(x, family.simd ? 2 * i : i, AsCodes(TaggedBytes(x, family.simd ? 2 + 2 * i : i)));
    }
  }
  EXPECT_TRUE(host.Equals(expected));
}

TEST_P(ByteLines, AreConvertedTo601OnACopy) {
  const Family family = GetParam();
  if (IgnoresByteLines(family)) return;
  const Pair bytes{100, 200, 100, 50};
  HostPicture host(family.type, {48, 1});
  PlanarPicture<uint8_t> line(48, 1, Flat(bytes));
  line.Format(*family.Output(To601(host.Info())), host, 0, 1);
  // The plain v210 class stores the bytes unconverted.
  const bool converts = family.simd || family.type != CT_V210;
  EXPECT_TRUE(host.Equals(
      PaintedLines(family.type, {48, 1}, Flat(AsCodes(converts ? Pair{92, 208, 92, 46} : bytes)))));
  EXPECT_EQ(line.y[0], 100);
}

TEST_P(ByteLines, OfAnOddWidthAreRefused) {
  const Family family = GetParam();
  HostPicture host(family.type, {8, 1});
  FormatterInfo_t info = host.Info();
  info.width = 7;
  const bool accepts = family.type == (family.simd ? CT_V210 : CT_10Bit_2_8);
  EXPECT_EQ(PlanarPicture<uint8_t>(8, 1, TaggedBytes).Format(*family.Output(info), host, 0, 1),
            accepts || IgnoresByteLines(family) ? kStageOk : kStageOddCount);
  // A refused call and an ignored one both leave the buffer alone, while an accepted one has to
  // write.
  EXPECT_NE(host.Untouched(), accepts);
}

TEST(ByteLinesTo8Bit, NeedNoRecordAndIgnoreTheNumberOfASingleLine) {
  for (const bool simd : {kPlain, kSimd}) {
    HostPicture host(CT_UCHAR, {320, 1});
    PlanarPicture<uint8_t> line(320, 1, TaggedBytes);
    const auto formatter = Family{CT_UCHAR, simd}.Output(host.Info());
    // The planes hold one line, so 77 must not become an offset into them, and without a record
    // the row goes to the host pointer.
    EXPECT_EQ(
        formatter->FormatLine(line.y.data(), line.cb.data(), line.cr.data(), host.data(), 77, 1, nullptr),
        kStageOk);
    EXPECT_TRUE(host.Equals(
        PaintedLines(CT_UCHAR, {320, 1}, [](int x, int y) { return AsCodes(TaggedBytes(x, y)); })));
  }
}

TEST(ByteLinesToV210, Of420PickTheirChromaLines) {
  const struct {
    OutputLineInfo placement;
    std::array<int, 4> cb;
  } kCases[] = {
      {{.chromaPerRow = true}, {10, 11, 13, 14}},
      {{.chromaPerRow = true, .chromaPhase = true}, {10, 10, 10, 10}},
      {{}, {10, 12, 13, 15}},
      {{.atBottomEdge = true}, {10, 12, 13, 13}},
      {{.chromaPhase = true, .atTopEdge = true}, {10, 10, 12, 13}},
  };
  for (const auto& test : kCases) {
    HostPicture host(CT_V210, {48, 4});
    FormatterInfo_t info = host.Info();
    info.chromaStructure = kChroma420Lines;
    PlanarPicture<uint8_t> lines(48, 8, [](int, int y) { return Pair{20 + y, 10 + 3 * y / 2, 20, 128}; });
    lines.Format(*Family{CT_V210, kSimd}.Output(info), host, 0, 4, test.placement);
    EXPECT_TRUE(host.Equals(PaintedLines(CT_V210, {48, 4}, [&](int, int y) {
      return AsCodes({20 + 2 * y, test.cb[y], 20, 128});
    })));
  }
}

}  // namespace
}  // namespace da100
