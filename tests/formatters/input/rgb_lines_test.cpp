/*
 * Converts host R'G'B' rows to planes of Y'CbCr lines and compares them with a floating-point
 * model and with tables of exact codes. Noise() derives a pixel from its position alone, so the
 * painting and the check arrive at the same colour separately, and Formula() turns it into
 * expected codes through CodeOf(). Other tests pin down rounding, clipping, the edges of the
 * chroma filter and the choice of host rows. Results are codes minus 512 unless keepUnsigned is
 * set.
 */
#include <algorithm>
#include <cmath>

#include "formatters/input/input_fixture.h"

namespace da100 {
namespace {

// A component on the scale of 10-bit codes.
double CodeOf(InputClass c, int component) {
  if (c.type == CT_UCHAR) return 4.0 * component;
  // The bits are read as a signed number, so 0x8000 is clamped to 0, and 16384 gives 1024.
  if (c.type == CT_USHORT_2_14) return std::clamp<int>(int16_t(component), 0, 16384) / 16.0;
  // 60160 gives 940, but 936.3 in the SIMD class of CT_SHORT, hence the 936 in
  // RoundAsTheirClassDoes.
  return component / 64.0 * (c == Rgb(CT_SHORT, kSimd) ? 255.0 / 256 : 1);
}

std::array<double, 3> Formula(InputClass c, Triple rgb, bool matrix601) {
  const double kr = matrix601 ? 0.299 : 0.2126, kb = matrix601 ? 0.114 : 0.0722;
  const double r = CodeOf(c, rgb[0]), g = CodeOf(c, rgb[1]), b = CodeOf(c, rgb[2]);
  const double y = kr * r + (1 - kr - kb) * g + kb * b;
  return {y, 512 + (b - y) / (1 - kb) * 112 / 219, 512 + (r - y) / (1 - kr) * 112 / 219};
}

// Of any bits, or well inside the limits.
Triple Noise(InputClass c, int x, int row, bool mild) {
  std::mt19937 random(x * 64 + row);
  const int white = c.type == CT_UCHAR ? 256 : c.type == CT_USHORT_2_14 ? 16384 : 65536;
  Triple rgb;
  // Mild components span three quarters of the range, 768 codes, so chroma stays within 393 of 512
  // and does not reach the limits 4 and 1019.
  for (int& v : rgb)
    v = mild ? white / 8 + random() % (white * 3 / 4) : random() % (white == 256 ? 256 : 65536);
  return rgb;
}

TEST(RgbLines, FollowTheFormula) {
  for (const InputClass c : RgbClasses()) {
    for (const int variant : {0, 1, 2, 3}) {
      const bool tent = variant / 2;
      InputHost host(c, 86, 4);
      host.info.componentOrder = variant % 2 ? CCO_BGRA : CCO_ARGB;
      host.info.matrix601 = variant == 1 || variant == 2;
      host.info.tentFilter = tent;
      // The filtered variants need mild noise because the plain filter works on clipped chroma,
      // while the model clips after filtering.
      host.Paint([&](int x, int row) { return Noise(c, x, row, tent); });
      const Planes planes = host.Lines();
      for (int line = 0; line < 4; ++line) {
        for (int x = 0; x < 86; ++x) {
          const auto at = [&](int pixel) {
            return Formula(c, Noise(c, pixel, line, tent), host.info.matrix601);
          };
          // At the start of a row, and in SIMD classes at the start of each 16 pixels, the pixel
          // stands in for its left neighbour. A right neighbour exists for every filtered pixel,
          // since those have an even x and the width is even.
          const int left = x % (c.simd ? 16 : 86) == 0 ? x : x - 1;
          for (int i = 0; i < (x % 2 ? 1 : 3); ++i) {
            const bool filtered = tent && i > 0;
            const double expected = filtered ? (at(left)[i] + 2 * at(x)[i] + at(x + 1)[i]) / 4 : at(x)[i];
            ASSERT_NEAR(planes.At(x, line)[i], std::clamp(expected, 4.0, 1019.0) - 512,
                        filtered && !c.simd ? 1.8 : 1.1)
                << c << ", variant " << variant << ", component " << i << " at " << x << ", " << line;
          }
        }
      }
    }
  }
}

TEST(RgbLines, GiveTheColourBars) {
  const Triple kBars[] = {{64, 512, 512},  {127, 960, 471}, {250, 409, 960}, {313, 857, 919},
                          {691, 167, 105}, {754, 615, 64},  {877, 64, 553},  {940, 512, 512}};
  for (const InputClass c : RgbClasses()) {
    if (c.type != CT_UCHAR && c.type != CT_USHORT_10_6) continue;
    InputHost host(c, 16, 2);
    host.options.keepUnsigned = 1;
    host.Paint([&](int x, int) {
      // Bits 4, 2 and 1 of the bar number switch G', R' and B', so bar 1 is blue and bar 7 white.
      const auto level = [&](int bit) { return (x / 2 & bit ? 235 : 16) * (c.type == CT_UCHAR ? 1 : 256); };
      return Triple{level(2), level(4), level(1)};
    });
    const Planes planes = host.Lines();
    for (int bar = 0; bar < 8; ++bar) EXPECT_EQ(planes.At(2 * bar, 1), kBars[bar]) << c;
  }
}

TEST(RgbLines, RoundAsTheirClassDoes) {
  // Several colours sit next to a rounding boundary. {0, 10, 10} has a Y' of 31.496, which comes
  // out as 31 in plain and 32 in SIMD; 32799 / 64 is just below 512.5 and 32800 / 64 exactly on
  // it.
  const struct {
    DF_ComponentType_t type;
    int bitDepth;
    Triple rgb, plain, simd;
  } kCases[] = {
      {CT_UCHAR, 10, {0, 10, 10}, {31, 517, 492}, {32, 517, 492}},
      {CT_UCHAR, 10, {0, 0, 208}, {60, 937, 473}, {60, 938, 473}},
      {CT_UCHAR, 10, {255, 0, 0}, {217, 392, 1019}, {217, 392, 1019}},
      {CT_UCHAR, 8, {255, 255, 255}, {255, 128, 128}, {255, 128, 128}},
      {CT_SHORT, 10, {60160, 60160, 60160}, {940, 512, 512}, {936, 512, 512}},
      {CT_SHORT, 10, {87 * 64, 0, 0}, {18, 502, 556}, {19, 502, 557}},
      {CT_USHORT_10_6, 10, {32799, 32799, 32799}, {512, 512, 512}, {512, 512, 512}},
      {CT_USHORT_10_6, 10, {32800, 32800, 32800}, {513, 512, 512}, {513, 512, 512}},
      {CT_USHORT_10_6, 10, {65535, 65535, 0}, {950, 4, 560}, {950, 4, 560}},
      {CT_USHORT_2_14, 10, {0x8000, 16384, 0xFFFF}, {732, 108, 36}, {732, 108, 36}},
      {CT_USHORT_2_14, 10, {8200, 8200, 8200}, {512, 512, 512}, {512, 512, 512}},
      {CT_USHORT_2_14, 8, {32767, 32767, 32767}, {256, 128, 128}, {255, 128, 128}},
  };
  for (const auto& test : kCases) {
    for (const bool simd : {kPlain, kSimd}) {
      InputHost host(Rgb(test.type, simd), 16, 2);
      host.info.bitDepth = test.bitDepth;
      host.options.keepUnsigned = 1;
      host.Fill(test.rgb);
      EXPECT_EQ(host.Lines().At(6, 1), simd ? test.simd : test.plain) << Rgb(test.type, simd);
    }
  }
}

TEST(RgbLines, PlainTentFilterTakesClippedChromaAcrossGroups) {
  for (const bool simd : {kPlain, kSimd}) {
    InputHost host(Rgb(CT_UCHAR, simd), 32, 2);
    host.info.tentFilter = true;
    host.options.keepUnsigned = 1;
    host.Paint([](int x, int) { return Triple{0, 0, x < 16 ? 0 : 255}; });
    // Blue 255 has a Cb of 1033.6, clipped to 1019. Plain then filters across pixel 16: (512 + 3 *
    // 1019) / 4 = 892, where unclipped chroma would give 903. The SIMD class starts a new group at
    // 16 and keeps 1019.
    EXPECT_EQ(host.Lines().At(16, 0), (simd ? Triple{74, 1019, 464} : Triple{74, 892, 476}));
  }
}

TEST(RgbLines, ComeFromTheRowsOfTheFieldOrder) {
  const struct {
    uint32_t fieldOrder;
    bool fieldsApart;
    std::array<int, 2> rows;  // of lines 2 and 3
  } kCases[] = {{BFO_Progressive, true, {4, 6}},
                {BFO_Field1First, true, {2, 9}},
                {BFO_OddLinesFirst, true, {9, 2}},
                {BFO_Field2First, false, {4, 6}},
                {BFO_Interleaved, false, {8, 12}}};
  for (const InputClass c : RgbClasses()) {
    InputHost host(c, 18, 14);
    host.FillWithNoise();
    const Planes rows = host.Lines();

    // Six lines, with a painted row as each row's padding and another as the gap.
    host.info.lines = 6;
    host.info.inRowBytes = 2 * host.RowBytes();
    host.info.fieldGap = host.RowBytes();
    for (const auto& test : kCases) {
      host.info.fieldOrder = test.fieldOrder;
      host.info.fieldsApart = test.fieldsApart;
      const Planes planes = host.Lines(2, 5, 2 * 18 * 6);
      for (int line = 0; line < 6; ++line) {
        const Triple unwritten{kUnwritten, kUnwritten, kUnwritten};
        for (int x = 0; x < 18; ++x) {
          ASSERT_EQ(planes.At(x, line), line / 2 == 1 ? rows.At(x, test.rows[line % 2]) : unwritten)
              << c << ", order " << test.fieldOrder;
        }
      }
    }
  }
}

}  // namespace
}  // namespace da100
