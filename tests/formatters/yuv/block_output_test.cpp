/*
 * Checks that YCbCr macroblocks reach the right words of a host picture for each format family. A
 * function of picture position supplies the codes: Coding cuts them into macroblocks the way the
 * engine would, the formatter writes these one by one, and the same function paints the expected
 * picture directly. A mistake in placement therefore shows up as a difference between the two
 * pictures. Further tests cover code limits, conversion to 601, several macroblocks in one call,
 * refusals, and two threads writing neighbouring macroblocks.
 */
#include <thread>

#include "formatters/yuv/host_picture.h"

namespace da100 {
namespace {

DA100_TEST_EVERY_FAMILY(Blocks);

// A picture of one row of six macroblocks, and a bottom row of three.
constexpr int kWidth = 96, kLines = 24;

// The position is in full-size pixels even for reduced pictures. A bottom row macroblock covers 32
// by 8 pixels instead of 16 by 16, so three of them span the width.
struct Macroblock {
  int x;
  bool bottomRow;
};
// Right to left, so that a v210 macroblock meets both a written and an unwritten neighbour.
constexpr Macroblock kMacroblocks[] = {{64, true},  {0, true},   {32, true},  {80, false}, {48, false},
                                       {64, false}, {32, false}, {16, false}, {0, false}};

// How a picture is cut into macroblocks. A reduced picture is one field, and its lines count that field's.
struct Coding {
  // The picture place of a block's row, from the macroblock's first pixel and line.
  std::pair<int, int> PlaceOf(bool bottomRow, int band, int row) const {
    const int rows = BlockRows();
    // Without field DCT the two bands of blocks lie one above the other, or side by side in the
    // bottom row, where band 1 starts 16 pixels to the right at full size.
    if (!fieldDCT) return bottomRow ? std::pair{band * 16 / scale, row} : std::pair{0, band * rows + row};
    const int half = bottomRow ? row / (rows / 2) : 0, line = row - half * rows / 2;
    return {half * 16 / scale, scale == 1 ? 2 * line + band : line};
  }
  // A reduced field block carries the rows of the whole macroblock height, for example eight rows
  // of four samples at half size.
  int BlockRows() const { return fieldDCT && scale > 1 ? 16 / scale : 8 / scale; }
  int RowStart(int row) const {
    if (!fieldDCT || scale == 1) return row * 8 / scale;
    // Even and odd rows of a reduced field block are stored in separate parts. At half size row 3
    // starts at 16 + 4 = 20.
    return row % 2 * 32 / scale + row / 2 * 8 / scale;
  }

  template <class Codes>
  std::vector<uint16_t> Cut(Macroblock macroblock, Codes codesAt) const {
    // Samples that no row sets keep 0x2000, which is code 512 times 16.
    std::vector<uint16_t> blocks(512, 0x2000);
    const int size = 8 / scale;
    for (int band = 0; band < 2; ++band) {
      // A reduced field picture uses one band only: the lower blocks for BFO_Field2Only, otherwise
      // the upper ones.
      if (fieldDCT && scale > 1 && band != (fieldOrder == BFO_Field2Only)) continue;
      for (int row = 0; row < BlockRows(); ++row) {
        const auto [dx, dy] = PlaceOf(macroblock.bottomRow, band, row);
        for (int x = 0; x < 2 * size; x += 2) {
          // A pair holds Y, Cb, Y, Cr for two pixels, so x advances by two and each chroma block
          // gets one sample per pair. The position passed is that of the whole picture, not of the
          // macroblock.
          const Pair pair = codesAt(macroblock.x / scale + dx + x, macroblock.bottomRow * 16 / scale + dy);
          uint16_t* luma = &blocks[(2 * band + x / size) * 64 + RowStart(row) + x % size];
          luma[0] = pair[0] * 16;
          luma[1] = pair[2] * 16;
          blocks[(6 + band) * 64 + RowStart(row) + x / 2] = pair[1] * 16;
          blocks[(4 + band) * 64 + RowStart(row) + x / 2] = pair[3] * 16;
        }
      }
    }
    return blocks;
  }

  template <class Codes>
  void Format(CDCTOutputFormatter& formatter, HostPicture& host, Macroblock macroblock, Codes codesAt) const {
    const int x = macroblock.x / scale;
    // With separate fields at full size the row counts lines of one field, so the bottom row
    // starts at 8 instead of 16.
    const int row = macroblock.bottomRow * 16 / (scale == 1 && fieldOrder != BFO_Interleaved ? 2 : scale);
    MacroblockOutputInfo record = host.Macroblock(x, row);
    record.fieldDCT = fieldDCT;
    record.bottomRow = macroblock.bottomRow;
    EXPECT_EQ(formatter.FormatBlocks(Cut(macroblock, codesAt).data(), host.Dst(x, row), 1, &record),
              kStageOk);
  }

  template <class Codes>
  void FormatPicture(CDCTOutputFormatter& formatter, HostPicture& host, Codes codesAt) const {
    // Each macroblock is a call of its own, so words shared across an edge must survive the
    // neighbour's later write.
    for (const Macroblock macroblock : kMacroblocks) Format(formatter, host, macroblock, codesAt);
  }

  uint32_t fieldOrder = BFO_Interleaved;
  bool fieldDCT = false;
  int scale = 1;
};

TEST_P(Blocks, LandInTheirPlaces) {
  for (const uint32_t fieldOrder : {1, 4, 8, 16, 32}) {
    for (const bool fieldDCT : {false, true}) {
      for (const Shape shape : {Shape{kWidth, kLines, fieldOrder, CCO_YCbYCr},
                                Shape{kWidth, kLines, fieldOrder, CCO_CbYCrY, 16, 48}}) {
        HostPicture host(GetParam().type, shape), expected(GetParam().type, shape);
        Coding{fieldOrder, fieldDCT}.FormatPicture(*GetParam().Output(host.Info()), host, TaggedPair);
        expected.Paint(TaggedPair);
        EXPECT_TRUE(host.Equals(expected)) << "order " << fieldOrder << ", field DCT " << fieldDCT;
      }
    }
  }
}

TEST_P(Blocks, LandInTheirPlacesAtReducedResolution) {
  // The v210 classes refuse reduced sizes, which AreRefusedWithoutAWrite checks.
  if (GetParam().type == CT_V210) return;
  for (const Coding coding : {Coding{16, false, 2}, Coding{16, true, 2}, Coding{32, true, 2},
                              Coding{32, false, 4}, Coding{16, true, 4}, Coding{32, true, 4}}) {
    for (const int padding : {0, 16}) {
      const Shape shape{.width = kWidth / coding.scale, .lines = kLines / coding.scale, .padding = padding};
      HostPicture host(GetParam().type, shape), expected(GetParam().type, shape);
      FormatterInfo_t info = host.Info();
      // The host picture has the reduced width, but the formatter expects the full one together
      // with the resolution.
      info.width = kWidth;
      info.fieldOrder = coding.fieldOrder;
      info.resolution = DF_Resolution_t(coding.scale);
      coding.FormatPicture(*GetParam().Output(info), host, TaggedPair);
      expected.Paint(TaggedPair);
      EXPECT_TRUE(host.Equals(expected))
          << coding.fieldOrder << " " << coding.fieldDCT << " " << coding.scale;
    }
  }
}

TEST_P(Blocks, StoreEveryCodeWithinTheirLimits) {
  const auto ramp = [](int x, int y) {
    // The picture has 96 * 24 / 2 = 1152 pairs, so all 1024 codes occur in each component.
    // Flipping the lowest bit keeps the two luma codes of a pair different, which would reveal a
    // swap.
    const int code = (y * kWidth + x) / 2 % 1024;
    return Pair{code, 1023 - code, code ^ 1, code};
  };
  HostPicture host(GetParam().type, {kWidth, kLines}), expected(GetParam().type, {kWidth, kLines});
  Coding{}.FormatPicture(*GetParam().Output(host.Info()), host, ramp);
  for (int y = 0; y < kLines; ++y) {
    for (int x = 0; x < kWidth; x += 2) {
      Pair words = ramp(x, y);
      for (int& word : words) word = LimitedWord(GetParam(), word);
      expected.PutWords(x, y, words);
    }
  }
  EXPECT_TRUE(host.Equals(expected));
}

TEST_P(Blocks, AreConvertedTo601) {
  HostPicture host(GetParam().type, {kWidth, kLines}), expected(GetParam().type, {kWidth, kLines});
  Coding{}.FormatPicture(*GetParam().Output(To601(host.Info())), host, Flat({250, 409, 250, 960}));
  // Luma moves as well, from 250 to 326, because the two matrices weigh chroma differently.
  expected.Paint(Flat({326, 360, 326, 960}));
  EXPECT_TRUE(host.Equals(expected));
}

// Five macroblocks end inside a v210 word, as the 80 of a 1280-pixel row do.
TEST_P(Blocks, OfOneCallLieSideBySide) {
  HostPicture host(GetParam().type, {80, 16}), expected(GetParam().type, {80, 16});
  std::vector<uint16_t> blocks;
  for (int x = 0; x < 80; x += 16) {
    const std::vector<uint16_t> next = Coding{}.Cut({x, false}, TaggedPair);
    blocks.insert(blocks.end(), next.begin(), next.end());
  }
  MacroblockOutputInfo record = host.Macroblock(0, 0);
  EXPECT_EQ(GetParam().Output(host.Info())->FormatBlocks(blocks.data(), host.Dst(0, 0), 5, &record),
            kStageOk);
  expected.Paint(TaggedPair);
  EXPECT_TRUE(host.Equals(expected));

  // The plain 2:8 class moves the caller's high-bits pointer on by the 80 pixels written; the
  // others leave the record's pointer alone. A caller that reuses the record has to allow for
  // both.
  const bool advances = GetParam().type == CT_10Bit_2_8 && !GetParam().simd;
  EXPECT_EQ(record.highBitsDest, host.Dst(advances ? 80 : 0, 0));
}

TEST_P(Blocks, OfSubsampledChromaAreExpandedFirst) {
  if (GetParam().type == CT_USHORT_10_6 || GetParam().type == CT_FLOAT) return;
  HostPicture host(GetParam().type, {16, 16}), expected(GetParam().type, {16, 16});
  FormatterInfo_t info = host.Info();
  info.chromaStructure = kChroma420Blocks;
  // The lower chroma blocks hold 0, so the flat expected picture appears only if they are filled
  // from the upper ones before output.
  const auto upperChromaOnly = [](int, int y) { return y < 8 ? Pair{64, 400, 64, 600} : Pair{64, 0, 64, 0}; };
  Coding{}.Format(*GetParam().Output(info), host, {0, false}, upperChromaOnly);
  expected.Paint(Flat({64, 400, 64, 600}));
  EXPECT_TRUE(host.Equals(expected));
}

TEST_P(Blocks, AreRefusedWithoutAWrite) {
  const Family family = GetParam();
  HostPicture host(family.type, {16, 16});
  MacroblockOutputInfo record = host.Macroblock(0, 0);
  uint16_t blocks[512] = {};
  // The formatter comes straight from the factory so that the first call meets it before Init.
  const auto formatter =
      CreateOutputFormatter(family.Context(false), family.type, RES_Full, false, CS_YCbCr709);
  EXPECT_EQ(formatter->FormatBlocks(blocks, host.data(), 1, &record), kStageNotReady);

  FormatterInfo_t info = host.Info();
  formatter->Init(info);
  EXPECT_EQ(formatter->FormatBlocks(nullptr, host.data(), 1, &record), kStageNullArgument);
  EXPECT_EQ(formatter->FormatBlocks(blocks, nullptr, 1, &record), kStageNullArgument);
  EXPECT_EQ(formatter->FormatBlocks(blocks, host.data(), 1, nullptr), kStageNullArgument);
  // A count of zero succeeds without a write, provided that the pointers are set.
  EXPECT_EQ(formatter->FormatBlocks(blocks, host.data(), 0, &record), kStageOk);
  if (family.type == CT_10Bit_2_8) {
    // This format also needs the plane pointers of the record, so a default record counts as a
    // null argument.
    MacroblockOutputInfo withoutPlanes;
    EXPECT_EQ(formatter->FormatBlocks(blocks, host.data(), 1, &withoutPlanes), kStageNullArgument);
  }
  if (family.type == CT_V210) {
    info.resolution = RES_Half;
    info.fieldOrder = BFO_Field1Only;
    EXPECT_EQ(family.Output(info)->FormatBlocks(blocks, host.data(), 1, &record), kStageNotSupported);
  } else if (family.simd) {
    info.componentOrder = CCO_ARGB;
    // SIMD classes return kStageOk for an R'G'B' order but write nothing, as the last check
    // confirms.
    EXPECT_EQ(family.Output(info)->FormatBlocks(blocks, host.data(), 1, &record), kStageOk);
  }
  EXPECT_TRUE(host.Untouched());
}

TEST(V210Blocks, ShareWordsSafelyBetweenThreads) {
  for (const Family family : {Family{CT_V210, kPlain}, Family{CT_V210, kSimd}}) {
    HostPicture host(CT_V210, {kWidth, kLines}), expected(CT_V210, {kWidth, kLines});
    const auto work = [&](int parity) {
      const auto formatter = family.Output(host.Info());
      // Earlier passes write shifted codes and the last one, with shift 0, the final ones. If a
      // thread overwrote its neighbour's part of a shared word with an old value, a shifted code
      // could remain.
      for (int shift = 100; shift >= 0; --shift) {
        for (const Macroblock macroblock : kMacroblocks) {
          // Neighbours in a row go to different threads: the divisor is the macroblock's width, 32
          // pixels in the bottom row and 16 above it. Edges such as pixel 16 fall inside a group
          // of six v210 pixels, so both threads write to the same group.
          if (macroblock.x / (macroblock.bottomRow ? 32 : 16) % 2 != parity) continue;
          Coding{}.Format(*formatter, host, macroblock,
                          [&](int x, int y) { return TaggedPair(x + shift, y); });
        }
      }
    };
    std::thread other(work, 1);
    work(0);
    // Both threads must have finished before the host is compared.
    other.join();
    expected.Paint(TaggedPair);
    EXPECT_TRUE(host.Equals(expected));
  }
}

}  // namespace
}  // namespace da100
