/*
 * Sends separate luma and chroma planes through FormatPlanes of the plain and SIMD output classes
 * and compares the whole host picture with a painted one. The planes hold values that tell their
 * column and row, so a sample taken from the wrong place shows as a wrong number. BytePlanes
 * builds and passes them, a RowCase says which rows should come out, and ExpectRows joins the two.
 * The other tests cover limits, rounding, row steps, conversion to 601 and refusals.
 */
#include "formatters/yuv/host_picture.h"

namespace da100 {
namespace {

DA100_TEST_EVERY_FAMILY(Planes);

constexpr int kWidth = 48;

// Two planes with `luma(x, row)` and `chroma(x, row)` in them, from row -2 on.
struct BytePlanes {
  template <class Luma, class Chroma>
  BytePlanes(Luma lumaAt, Chroma chromaAt) {
    // Some cases average row 0 with the row above it, so rows before 0 must exist. Format points
    // at index 2 * kWidth, which is column 0 of row 0.
    for (int row = -2; row < 16; ++row) {
      for (int x = 0; x < kWidth; ++x) {
        luma.push_back(lumaAt(x, row));
        chroma.push_back(chromaAt(x, row));
      }
    }
  }
  void Format(Family family, const FormatterInfo_t& info, HostPicture& host, int lineCount,
              OutputLineInfo placement = {}) const {
    EXPECT_EQ(family.Output(info)->FormatPlanes(&luma[2 * kWidth], &chroma[2 * kWidth], host.data(),
                                                lineCount, &placement),
              kStageOk);
  }

  std::vector<uint8_t> luma, chroma;
};

// Tags must fit a byte: over rows -2 to 15 luma runs from 10 to 227 and chroma from 24 to 207.
int LumaTag(int x, int row) { return 30 + 10 * row + x; }
int ChromaTag(int x, int row) { return 40 + 8 * row + x; }

// 8+2 classes write plain 8-bit rows.
DF_ComponentType_t WrittenType(Family family) { return family.type == CT_10Bit_2_8 ? CT_UCHAR : family.type; }

// For each output row, its luma row and twice its chroma row: an odd number is the mean of two rows.
struct RowCase {
  ChromaStructure structure;
  OutputLineInfo placement;
  int scale;
  std::array<int, 4> luma, twiceChroma;
  uint32_t planeStepMode = 0;
};

constexpr OutputLineInfo AtEdges(bool chromaPerRow, bool chromaPhase) {
  return {.chromaPerRow = chromaPerRow, .chromaPhase = chromaPhase, .atTopEdge = true, .atBottomEdge = true};
}

void ExpectRows(Family family, const RowCase& test) {
  const Shape shape{kWidth / test.scale, 4, 1, CCO_YCbYCr};
  HostPicture host(WrittenType(family), shape), expected(WrittenType(family), shape);
  FormatterInfo_t info = host.Info();
  info.width = kWidth;
  info.resolution = DF_Resolution_t(test.scale);
  info.chromaStructure = test.structure;
  info.planeStepMode = test.planeStepMode;
  BytePlanes(LumaTag, ChromaTag).Format(family, info, host, test.scale == 4 ? 8 : 4, test.placement);
  expected.Paint([&](int x, int y) {
    // Chroma rows lie 8 apart, so half a row is exactly 4: twiceChroma 3 gives 40 + 12 = 52 at
    // column 0, between 48 in row 1 and 56 in row 2.
    const int at = x * test.scale, cb = ChromaTag(at, 0) + 4 * test.twiceChroma[y];
    // Cr is the byte after Cb, while the second luma lies a whole scale further on. At scale 2 the
    // pair at x = 2 takes luma columns 4 and 6 but chroma bytes 4 and 5.
    return Pair{4 * LumaTag(at, test.luma[y]), 4 * cb, 4 * LumaTag(at + test.scale, test.luma[y]),
                4 * cb + 4};
  });
  EXPECT_TRUE(host.Equals(expected)) << "structure " << test.structure << ", scale " << test.scale
                                     << ", mode " << test.placement.chromaPerRow
                                     << test.placement.chromaPhase;
}

TEST_P(Planes, PickTheirRows) {
  constexpr std::array kEven{0, 2, 4, 6};
  // Without edge flags the plain classes still keep chroma inside the picture, ending on 4 or
  // starting on 0. The SIMD classes go on to 6 below, or to -2 above, which is the value of row
  // -1.
  const bool simd = GetParam().simd;
  for (const RowCase& test : {
           RowCase{kChroma422, {}, 1, kEven, {0, 4, 8, 12}},
           RowCase{kChroma420Lines, AtEdges(true, false), 1, kEven, {0, 2, 4, 6}},
           RowCase{kChroma420Lines, AtEdges(true, true), 1, kEven, {-1, 1, 3, 4}},
           RowCase{kChroma420Lines, AtEdges(false, false), 1, kEven, {0, 2, 4, 4}},
           RowCase{kChroma420Lines, AtEdges(false, true), 1, kEven, {0, 0, 2, 4}},
           // Inside a picture, which only the SIMD classes can be told.
           RowCase{kChroma420Lines, {}, 1, kEven, {0, 2, 4, simd ? 6 : 4}},
           RowCase{kChroma420Lines, {.chromaPhase = true}, 1, kEven, {simd ? -2 : 0, 0, 2, 4}},
       }) {
    ExpectRows(GetParam(), test);
  }
}

TEST(PlanesTo8Bit, AreThinnedOutAtReducedResolution) {
  constexpr std::array kEven{0, 2, 4, 6}, kFourth{0, 4, 8, 12};
  // At scale 2, planeStepMode 1 takes adjacent rows in place of alternate ones. In the cases at
  // scale 4 a chroma entry such as 7 is the mean of rows 3 and 4.
  for (const RowCase& test : {
           RowCase{kChroma422, {}, 2, kEven, {0, 4, 8, 12}},
           RowCase{kChroma422, {}, 2, {0, 1, 2, 3}, {0, 2, 4, 6}, 1},
           RowCase{kChroma422, {}, 4, kFourth, {0, 8, 16, 24}},
           RowCase{kChroma420Lines, AtEdges(true, true), 2, kEven, {0, 2, 4, 4}},
           RowCase{kChroma420Lines, AtEdges(false, false), 2, kEven, {0, 4, 4, 4}},
           RowCase{kChroma420Lines, AtEdges(true, true), 4, kFourth, {-1, 3, 7, 11}},
           RowCase{kChroma420Lines, AtEdges(false, true), 4, kFourth, {0, 2, 6, 10}},
       }) {
    for (const bool simd : {kPlain, kSimd}) ExpectRows({CT_UCHAR, simd}, test);
  }
}

TEST_P(Planes, LimitAverageAndSkipRows) {
  const Family family = GetParam();
  HostPicture host(WrittenType(family), {kWidth, 3}), expected(WrittenType(family), {kWidth, 3});
  FormatterInfo_t info = host.Info();
  info.chromaStructure = kChroma420Lines;
  BytePlanes([](int x, int) { return x % 2 * 255; }, [](int, int row) { return 127 + (row & 1); })
      .Format(family, info, host, 2,
              {.rowStep = 2, .chromaPerRow = true, .chromaPhase = true, .atBottomEdge = true});

  // Row 0 averages chroma 128 from row -1 with 127 from row 0. The wide plain classes keep the
  // half, 127.5 * 256 = 32640, and the others round up to 128 * 256 = 32768.
  const bool wide = WrittenType(family) != CT_UCHAR && family.type != CT_V210;
  const int mean = wide && !family.simd ? 32640 : 32768;
  // Apart from float and v210, the SIMD classes hold luma within 1 to 254.
  const int margin = family.simd && family.type != CT_FLOAT && family.type != CT_V210 ? 256 : 0;
  for (int x = 0; x < kWidth; x += 2) {
    expected.PutWords(x, 0, {margin, mean, 65280 - margin, mean});
    // The row step puts the second line in row 2, and row 1 must stay as it was. At the bottom
    // edge that line takes chroma row 0 alone.
    expected.PutWords(x, 2, {margin, 127 * 256, 65280 - margin, 127 * 256});
  }
  EXPECT_TRUE(host.Equals(expected));
}

TEST(PlanesToV210, HaveLinesOfWholeGroupsInTheSimdClass) {
  const Shape shape{kWidth + 6, 3};
  HostPicture host(CT_V210, shape), expected(CT_V210, shape);
  BytePlanes(LumaTag, ChromaTag).Format({CT_V210, kSimd}, host.Info(), host, 3);
  // Source rows lie end to end, so pixels past column 47 come from the start of the next row: x =
  // 50, y = 1 reads column 2 of row 3, where luma 62 gives code 248.
  const auto code = [](auto tag, int x, int y) { return 4 * tag(x % kWidth, 2 * y + x / kWidth); };
  for (int y = 0; y < 3; ++y) expected.ClearV210Row(y, true);
  expected.Paint([&](int x, int y) {
    return Pair{code(LumaTag, x, y), code(ChromaTag, x, y), code(LumaTag, x + 1, y),
                code(ChromaTag, x + 1, y)};
  });
  EXPECT_TRUE(host.Equals(expected));
}

TEST_P(Planes, AreConvertedTo601) {
  const Family family = GetParam();
  HostPicture host(WrittenType(family), {kWidth, 1}), expected(WrittenType(family), {kWidth, 1});
  BytePlanes([](int, int) { return 100; }, [](int x, int) { return x % 2 ? 50 : 200; })
      .Format(family, To601(host.Info()), host, 1);
  // The plain v210 and 8+2 classes pass the bytes through, so their codes are just 4 * 100, 4 *
  // 200 and 4 * 50.
  const bool converts = family.simd || (family.type != CT_V210 && family.type != CT_10Bit_2_8);
  expected.Paint(Flat(converts ? Pair{368, 832, 368, 184} : Pair{400, 800, 400, 200}));
  EXPECT_TRUE(host.Equals(expected));
}

TEST(PlanesTo8Bit, ThinnedOutConvertEachPixelWithTheChromaOfItsOwnPair) {
  for (const bool simd : {kPlain, kSimd}) {
    HostPicture host(CT_UCHAR, {kWidth / 2, 1}), expected(CT_UCHAR, {kWidth / 2, 1});
    FormatterInfo_t info = To601(host.Info());
    info.width = kWidth;
    info.resolution = RES_Half;
    BytePlanes([](int, int) { return 100; },
               [](int x, int) {
                 // Coloured and neutral pairs alternate. The output pair keeps pixels 0 and 2, and
                 // pixel 2 sits in a neutral pair, so its luma stays 400 while pixel 0 drops to
                 // 368. Using the written chroma for both would give 368 twice.
                 return std::array{200, 50, 128, 128}[x % 4];
               })
        .Format({CT_UCHAR, simd}, info, host, 1);
    expected.Paint(Flat({368, 832, 400, 184}));
    EXPECT_TRUE(host.Equals(expected));
  }
}

TEST_P(Planes, OfAnotherStructureOrWithoutARecordWriteNothing) {
  HostPicture host(GetParam().type, {kWidth, 1});
  const BytePlanes planes(LumaTag, ChromaTag);
  FormatterInfo_t info = host.Info();
  EXPECT_EQ(
      GetParam().Output(info)->FormatPlanes(&planes.luma[0], &planes.chroma[0], host.data(), 1, nullptr),
      kStageNullArgument);
  info.chromaStructure = kChroma420Blocks;
  // Format expects kStageOk, so an unsuited structure is no error: the call succeeds and writes
  // nothing.
  planes.Format(GetParam(), info, host, 1);
  EXPECT_TRUE(host.Untouched());
}

}  // namespace
}  // namespace da100
