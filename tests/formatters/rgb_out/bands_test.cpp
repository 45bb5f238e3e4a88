// The operations on bands of lines that the engine does not use: 4:2:0 lines, 8-bit lines and planes.
#include <algorithm>

#include "formatters/rgb_out/rgb_output_fixture.h"

namespace da100 {
namespace {

// The values index `answers` in AnswerAnUnknownChromaStructureEachTheirWay, so their order must
// match that table.
enum Operation { kLines420, kByteLines, kPlanes };

// The samples are bytes, or for 4:2:0 lines 10-bit codes. The host buffer has just the band's rows.
struct Band : RgbHost {
  Band(Twin twin, Operation operation, uint16_t width, uint16_t rows)
      : RgbHost(twin, operation == kLines420 ? Role::kTenBitLines : Role::kBlocks, width, rows),
        operation(operation) {
    if (operation == kLines420) info.chromaStructure = kChroma420Lines;
  }

  StageStatus Format(const Lines<uint16_t>& lines, uint32_t count, size_t chromaStart = 0) {
    if (operation == kLines420) return FormatLines(lines, count, 0, chromaStart);
    Lines<uint8_t> bytes(0, 0, {});
    bytes.y.assign(lines.y.begin(), lines.y.end());
    bytes.cb.assign(lines.cb.begin(), lines.cb.end());
    bytes.cr.assign(lines.cr.begin(), lines.cr.end());
    return operation == kPlanes ? FormatPlanes(bytes, count, chromaStart)
                                : FormatLines(bytes, count, 0, chromaStart);
  }

  Operation operation;
};

// Of the 40 pixels in a row, 31 is the last that steps of 32 pixels reach and 39 lies in the tail,
// where a SIMD class may calculate differently. In kSimd16, the byte color {128, 128, 255} gives
// red 65535 in the steps and 65280, which is 255 * 256, in the tail.
TEST(RgbBands, GiveKnownColorsInStepsAndInTheTail) {
  const struct {
    Twin twin;
    Operation operation;
    YCbCr color;
    Rgb inSteps;
    Rgb inTail = inSteps;
    bool twoLines = false;  // 8-bit lines with 4:2:0 chroma
  } cases[] = {
      {kPlain8, kLines420, {250, 409, 960}, {235, 17, 16}},
      {kPlain8, kLines420, {0, 512, 512}, {1, 1, 1}},
      {kSimd8, kLines420, {64, 64, 64}, {0, 88, 0}},
      {kPlain16, kLines420, {940, 512, 960}, {65535, 47037, 60160}},
      {kSimd16, kLines420, {940, 512, 960}, {65535, 47037, 60160}},
      {kPlain10, kLines420, {500, 512, 600}, {635 * 64, 459 * 64, 500 * 64}},
      {kSimd10, kLines420, {500, 512, 600}, {40640, 29376, 32000}},
      {kPlain214, kLines420, {500, 512, 600}, {10680, 7388, 8155}},
      {kSimd214, kLines420, {500, 512, 600}, {10688, 7401, 8155}},

      {kPlain8, kByteLines, {0, 27, 128}, {0, 18, 0}},
      {kSimd8, kByteLines, {63, 102, 240}, {235, 17, 16}, {235, 16, 16}},
      {kSimd16, kByteLines, {128, 128, 255}, {65535, 17957, 32896}, {65280, 17920, 32768}},
      {kSimd16, kByteLines, {128, 0, 128}, {32896, 38921, 0}, {32768, 38656, 0}},
      {kSimd10, kByteLines, {128, 128, 255}, {65472, 17856, 32768}, {65280, 17920, 32768}},
      {kSimd16, kByteLines, {128, 128, 255}, {65535, 17957, 32896}, {65280, 17920, 32768}, true},
      {kSimd10, kByteLines, {128, 128, 255}, {65472, 17856, 32768}, {65280, 17920, 32768}, true},
      {kPlain214, kByteLines, {255, 128, 128}, {17880, 17880, 17880}},
      {kSimd214, kByteLines, {255, 255, 255}, {17954, 11791, 17954}, {17880, 11820, 17880}},

      {kPlain8, kPlanes, {128, 0, 255}, {255, 88, 0}},
      {kSimd8, kPlanes, {100, 128, 128}, {101, 100, 101}},
      {kSimd16, kPlanes, {16, 128, 128}, {4342, 4017, 4382}},
      {kSimd16, kPlanes, {128, 16, 240}, {65535, 23602, 0}},
      {kSimd10, kPlanes, {128, 127, 127}, {32512, 32832, 32448}},
      {kPlain214, kPlanes, {128, 255, 0}, {-1197, 11446, 17880}},
      {kSimd214, kPlanes, {16, 128, 128}, {67, -28, 79}},
  };
  for (const auto& c : cases) {
    for (const auto order : {CCO_ARGB, CCO_BGRA}) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", order " << order);
      Band band(c.twin, c.operation, 40, 2);
      band.info.componentOrder = order;
      if (c.twoLines) band.info.chromaStructure = kChroma420Lines;
      ASSERT_EQ(band.Format({40, 4, c.color}, 2), kStageOk);
      EXPECT_EQ(band.Pixel(31, 1), c.inSteps);
      EXPECT_EQ(band.Pixel(39, 1), c.inTail);
      EXPECT_EQ(band.Alpha(0), c.twin.Alpha());
      EXPECT_EQ(band.Alpha(39), c.twin.Alpha());
    }
  }
}

// Only Cr changes along the row, so an odd pixel equals its left neighbour just when it takes the
// chroma of its own pair instead of a mix with the next pair's. The list of such pixels shows
// where an implementation does not use the next sample, such as at the end of a group of 16 or of
// the row.
TEST(RgbBands, InterpolateChromaAlongARowEachTheirWay) {
  using Pixels = std::vector<size_t>;
  const Pixels groupEnds{15, 31, 47, 63, 71}, rowEnd{71};
  const struct {
    Twin twin;
    Operation operation;
    // An empty list means that even the last pixel of the row differs from its neighbour. For
    // kSimd16 on bytes, 65, 67, 69 and 71 show that nothing is interpolated after pixel 64.
    Pixels withOwnChroma;  // of the odd ones
    ChromaStructure structure = kChroma420Lines;
  } cases[] = {
      {kPlain8, kLines420, rowEnd},
      {kPlain16, kLines420, rowEnd},
      {kPlain10, kLines420, rowEnd},
      {kSimd10, kLines420, groupEnds},
      {kPlain8, kByteLines, groupEnds},
      {kSimd8, kByteLines, groupEnds},
      {kSimd16, kByteLines, {15, 31, 47, 63, 65, 67, 69, 71}},
      {kSimd214, kByteLines, groupEnds, kChroma422},
      {kSimd214, kByteLines, {47, 63, 71}},
      {kPlain8, kPlanes, {}},
      {kPlain214, kPlanes, rowEnd},
      {kSimd16, kPlanes, rowEnd},
  };
  for (const auto& c : cases) {
    const int scale = c.operation == kLines420 ? 4 : 1;
    Lines<uint16_t> lines(72, 4, {128 * scale, 128 * scale, 128 * scale});
    // A row has 36 chroma samples, an even number, so each row starts with the lower value and has
    // the same pattern.
    for (size_t k = 1; k < lines.cr.size(); k += 2) lines.cr[k] = 160 * scale;
    Band band(c.twin, c.operation, 72, 2);
    band.info.chromaStructure = c.structure;
    ASSERT_EQ(band.Format(lines, 2), kStageOk);
    Pixels withOwnChroma;
    for (size_t x = 1; x < 72; x += 2) {
      if (band.Pixel(x) == band.Pixel(x - 1)) withOwnChroma.push_back(x);
    }
    EXPECT_EQ(withOwnChroma, c.withOwnChroma) << "case " << &c - cases;
  }
}

TEST(RgbBands, TakeTheRightLinesForEachRow) {
  constexpr OutputLineInfo kOnOddRows{.chromaPhase = true};
  constexpr OutputLineInfo kBetweenRows{.chromaPerRow = true, .chromaPhase = true, .atBottomEdge = true};
  const struct {
    Twin twin;
    Operation operation;
    OutputLineInfo placement;
    std::vector<double> chromaLines;  // for the rows of a call for five
    ChromaStructure structure = kChroma420Lines;
  } cases[] = {
      {kPlain8, kLines420, {}, {0, 0.5, 1, 1.5, 2}},
      {kPlain8, kLines420, {.atBottomEdge = true}, {0, 0.5, 1, 1.5, 2}},
      {kSimd8, kLines420, {.chromaPhase = true, .atTopEdge = true}, {0, 0, 0.5, 1}, kChroma420Blocks},
      {kPlain16, kLines420, kOnOddRows, {-0.5, 0, 0.5, 1}},
      {kSimd214, kLines420, {.chromaPerRow = true, .atBottomEdge = true}, {0, 0.5, 1, 1}},
      {kSimd8, kByteLines, {}, {0, 1, 2, 3, 4}, kChroma422},
      {kSimd214, kByteLines, kOnOddRows, {-0.5, 0, 0.5, 1}},
      {kSimd16, kByteLines, kBetweenRows, {-0.5, 0.5, 1.5, 2.5, 3}},
      {kSimd10, kByteLines, kBetweenRows, {-0.5, 0.5, 1.5, 2.5, 4}},
      {kPlain8, kPlanes, {}, {0, 0.5, 1, 1}},
      {kPlain214, kPlanes, kOnOddRows, {0, 0, 0.5, 1}},
      {kSimd10, kPlanes, {}, {0, 1, 2, 3, 4}, kChroma422},
      {kSimd16, kPlanes, kBetweenRows, {-0.5, 0.5, 1.5, 2.5, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    const int scale = c.operation == kLines420 ? 4 : 1;
    const auto color = [=](int row, double chromaLine) {
      const int chroma = static_cast<int>(112 + 8 * chromaLine) * scale;
      return YCbCr{(100 + 10 * row) * scale, chroma, chroma};
    };
    // Only the lines that are to be read have a colour. Chroma starts at line -1.
    const size_t chromaPitch = c.placement.chromaPerRow && c.operation != kLines420 ? 16 : 32;
    Lines<uint16_t> lines(32, 12, {});
    for (int i = 0; i < 6; ++i) {
      // Rows take every second luma line, 64 samples apart at a width of 32. The lines between
      // stay zero, so reading one of them would show in the colour.
      std::fill_n(&lines.y[64 * i], 32, color(i, 0).y);
      for (auto* plane : {&lines.cb, &lines.cr}) {
        std::fill_n(&(*plane)[chromaPitch * i], 16, color(0, i - 1).cb);
      }
    }
    Band band(c.twin, c.operation, 32, 10);
    band.info.chromaStructure = c.structure;
    band.placement = c.placement;
    band.placement.rowStep = 2;
    ASSERT_EQ(band.Format(lines, 5, chromaPitch), kStageOk);

    for (size_t row = 0; row < 10; ++row) {
      if (row % 2 == 1 || row / 2 >= c.chromaLines.size()) {
        EXPECT_TRUE(band.Untouched(row));
        continue;
      }
      // The same operation on a uniform picture of the expected colour supplies the reference, so
      // its matrix and rounding cancel out and only the choice of lines is tested.
      Band uniform(c.twin, c.operation, 32, 2);
      uniform.Format({32, 4, color(row / 2, c.chromaLines[row / 2])}, 2);
      EXPECT_EQ(band.Pixel(30, row), uniform.Pixel(30)) << "row " << row;
    }
  }
}

TEST(RgbBands, RoundTheMeanOfTwoLinesEachTheirWay) {
  const struct {
    Twin twin;
    Operation operation;
    int neutral;
    // One step of Cb adds 2 * (1 - 0.0722) * 219 / 224 * 64 = 116 to 16-bit blue. For the mean of
    // 512 and 513, kPlain16 keeps the half step, 58, and kSimd16 ends a whole step up.
    int blue;  // between Cb of neutral and of one more
  } cases[] = {{kPlain16, kLines420, 512, 32768 + 58},
               {kSimd16, kLines420, 512, 32768 + 116},
               {kSimd8, kByteLines, 128, 130},
               {kPlain8, kPlanes, 128, 128},
               {kSimd8, kPlanes, 128, 131}};
  for (const auto& c : cases) {
    Lines<uint16_t> lines(32, 4, {c.neutral, c.neutral, c.neutral});
    std::fill_n(&lines.cb[32], 16, c.neutral + 1);
    Band band(c.twin, c.operation, 32, 4);
    band.info.chromaStructure = kChroma420Lines;
    lines.y.resize(8 * 32, c.neutral);
    for (auto* plane : {&lines.cb, &lines.cr}) plane->resize(4 * 32, c.neutral);
    ASSERT_EQ(band.Format(lines, 4), kStageOk);
    EXPECT_EQ(band.Pixel(0, 1)[2], c.blue) << c.twin;
  }
}

TEST(RgbBands, FirstByteLineMovesOnlyTheSimdSources) {
  Lines<uint8_t> lines(32, 8, {0, 128, 128});
  for (size_t i = 0; i < lines.y.size(); ++i) lines.y[i] = i / 32;
  for (const Twin twin : {kPlain8, kSimd8}) {
    RgbHost host(twin, Role::kBlocks, 32, 2);
    ASSERT_EQ(host.FormatLines(lines, 2, UINT32_MAX), kStageOk);
    EXPECT_TRUE(host.buffer.Untouched());
    ASSERT_EQ(host.FormatLines(lines, 2, 2), kStageOk);
    EXPECT_EQ(host.Pixel(0, 0)[0], twin.plain ? 0 : 4);
    EXPECT_EQ(host.Pixel(0, 1)[0], twin.plain ? 1 : 6);
  }
}

TEST(RgbBands, PlainByteLinesOfOddWidthAdvanceByWholePairs) {
  Lines<uint8_t> lines(3, 3, {128, 128, 128});
  // Each row moves chroma on by 3 / 2 = 1 sample, so row 2 starts at sample 2, and the high Cr
  // there drives its red to the maximum.
  lines.cr[2] = 255;
  RgbHost host(kPlain8, Role::kBlocks, 3, 3);
  ASSERT_EQ(host.FormatLines(lines, 3), kStageOk);
  EXPECT_EQ(host.Pixel(0, 2)[0], 255);
}

TEST(RgbBands, PlanesUseTheChosenMatrix) {
  // Kr, Kb and the numerator of the chroma scale.
  constexpr std::array<double, 3> k709{0.2126, 0.0722, 255}, k601{0.299, 0.114, 255};
  // Indexed by rgbMatrixIndex, so the position counts even where entries repeat. Index 9 is
  // refused, as RefuseBadArguments checks.
  constexpr std::array<double, 3> kMatrices[] = {k709, {0.2126, 0.0722, 219}, k601,
                                                 k601, {0.30, 0.11, 255},     k601,
                                                 k601, {0.212, 0.087, 255},   {0.299, 0.114, 219}};
  for (uint16_t index = 0; index < 9; ++index) {
    Band band(kSimd16, kPlanes, 32, 1);
    band.info.rgbMatrixIndex = index;
    ASSERT_EQ(band.Format({32, 1, {100, 180, 190}}, 1), kStageOk);
    const auto [kr, kb, scale] = kMatrices[index];
    // Chroma is centred on 127.5 here. For index 0, red lies 2 * 0.7874 * 255 / 224 * 62.5 =
    // 112.05 above the Y' of 100. Green is what the luma equation leaves, and dividing the 16-bit
    // results by 257 brings them to the scale of bytes.
    const double red = 2 * (1 - kr) * scale / 224 * (190 - 127.5),
                 blue = 2 * (1 - kb) * scale / 224 * (180 - 127.5);
    const double expected[] = {100 + red, 100 - (kr * red + kb * blue) / (1 - kr - kb), 100 + blue};
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(band.Pixel(0)[c] / 257.0, expected[c], 0.05) << index;
  }
}

TEST(RgbBands, AnswerAnUnknownChromaStructureEachTheirWay) {
  // Added to the status when anything was written, so one number holds both facts: 12 is status 12
  // with the buffer untouched, and 100 is status 0 with output. It must stay above the statuses
  // for the sums to be distinct.
  constexpr int kWrites = 100;
  const struct {
    Twin twin;
    int answers[3];  // by Operation
  } cases[] = {{kPlain8, {0, kWrites, 0}},   {kSimd8, {kWrites, kWrites, kWrites}},
               {kPlain16, {0, 0, 0}},        {kSimd16, {12, 0, 12}},
               {kPlain10, {0, 0, 0}},        {kSimd10, {12, 12, 0}},
               {kPlain214, {0, kWrites, 0}}, {kSimd214, {0, kWrites, 0}}};
  for (const auto& c : cases) {
    for (const Operation operation : {kLines420, kByteLines, kPlanes}) {
      Band band(c.twin, operation, 32, 2);
      band.info.chromaStructure = kChroma420Blocks;
      const StageStatus status = band.Format({32, 4, {}}, 2);
      EXPECT_EQ(status + (band.buffer.Untouched() ? 0 : kWrites), c.answers[operation])
          << c.twin << ", " << operation;
    }
  }
}

// The buffer has room for one row. With a count of 1, that row is written by the planes of
// CT_USHORT_2_14 and by the 4:2:0 lines of kPlain8; the other combinations tested return kStageOk
// without a write, as all of them do for a count of 0.
TEST(RgbBands, WriteNoRowsBeyondAShortBandAtTheEdges) {
  for (const Twin twin : kTwins) {
    for (const Operation operation : {kLines420, kByteLines, kPlanes}) {
      if (twin.plain && operation == kByteLines) continue;
      for (const uint32_t count : {0, 1}) {
        Band band(twin, operation, 32, 1);
        band.info.chromaStructure = kChroma420Lines;
        band.placement = {.chromaPhase = true, .atTopEdge = true, .atBottomEdge = true};
        EXPECT_EQ(band.Format({32, 1, {}}, count), kStageOk);
        const bool writesLoneRow =
            operation == kPlanes ? twin.type == CT_USHORT_2_14 : operation == kLines420 && twin == kPlain8;
        EXPECT_EQ(!band.buffer.Untouched(), count == 1 && writesLoneRow) << twin << ", " << operation;
      }
    }
  }
}

// Hosts know only the orders ARGB and BGRA. Where an operation writes another, it writes A, R, G, B.
TEST(RgbBands, WriteAnUnknownOrderOfByteLinesEachTheirWay) {
  constexpr size_t kNone = 40;
  const struct {
    Twin twin;
    ChromaStructure structure;
    // kSimd8 with 4:2:2 leaves the 32 pixels of its steps alone and writes only the tail, yet
    // still returns kStageOk. kNone equals the width, so no pixel is then expected to be written.
    size_t firstWritten;  // pixel of each row
  } cases[] = {
      {kPlain8, kChroma422, 0},     {kSimd8, kChroma422, 32},     {kSimd8, kChroma420Lines, kNone},
      {kSimd16, kChroma422, kNone}, {kSimd10, kChroma422, kNone}, {kSimd214, kChroma422, kNone},
  };
  for (const auto& c : cases) {
    for (const auto order : {CCO_YCbYCr, CCO_CbYCrY}) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", order " << order);
      Band band(c.twin, kByteLines, 40, 2);
      band.info.componentOrder = order;
      band.info.chromaStructure = c.structure;
      ASSERT_EQ(band.Format({40, 4, {63, 102, 240}}, 2), kStageOk);
      const size_t pixelBytes = 4 * c.twin.ComponentBytes();
      for (size_t row = 0; row < 2; ++row) {
        for (size_t x = 0; x < 40; ++x) {
          if (x >= c.firstWritten) {
            ASSERT_EQ(band.Pixel(x, row), (Rgb{235, 16, 16})) << "pixel " << x;
            ASSERT_EQ(band.Alpha(x, row), c.twin.Alpha()) << "pixel " << x;
          } else {
            ASSERT_TRUE(GuardedBuffer::IsFill(
                band.buffer.bytes().subspan(row * band.rowBytes + x * pixelBytes, pixelBytes)))
                << "pixel " << x;
          }
        }
      }
    }
  }
}

TEST(RgbBands, RefuseBadArguments) {
  uint8_t bytes[256] = {};
  for (const Twin twin : {kPlain8, kSimd8, kSimd16, kSimd10, kPlain214, kSimd214}) {
    SCOPED_TRACE(twin);
    Band planes(twin, kPlanes, 32, 2);
    uint8_t* dst = planes.buffer.data();
    // This must come before the first Format(), which leaves the formatter initialized, so that
    // the later calls get as far as the checks of their arguments.
    EXPECT_EQ(planes.formatter->FormatLine(bytes, bytes, bytes, dst, 0, 1, nullptr), kStageNotReady);
    planes.info.rgbMatrixIndex = 9;
    EXPECT_EQ(planes.Format({32, 4, {}}, 2), kStageNotSupported);
    EXPECT_EQ(planes.formatter->FormatPlanes(bytes, bytes, dst, 1, nullptr), kStageNullArgument);
    // A call for no rows succeeds in the plain classes despite the null last argument, but not in
    // the SIMD ones.
    EXPECT_EQ(planes.formatter->FormatLine(bytes, bytes, bytes, dst, 0, 0, nullptr),
              twin.plain ? kStageOk : kStageNullArgument);

    Band lines(twin, kLines420, 32, 2);
    lines.formatter->Init(lines.info);
    // The call is given the other band's `dst`, so the check for an untouched buffer at the end
    // covers it too.
    EXPECT_EQ(lines.formatter->FormatLine(bytes, bytes, bytes, dst, 0, 2, nullptr), kStageNullArgument);

    planes.info.componentOrder = CCO_CbYCrY;
    // Plain classes are left out because they may write an order they do not know, as the test
    // above expects of kPlain8.
    if (!twin.plain) planes.FormatLines(Lines<uint8_t>(40, 1, {}));
    EXPECT_TRUE(planes.buffer.Untouched());
  }
}

}  // namespace
}  // namespace da100
