/*
 * Checks the conversion between the two YCbCr standards at three levels. ConvertPair is held to
 * fixed numbers and then to a floating-point formula; after that it serves as the reference for
 * the line and block converters, which must give the same codes on noise. An error in ConvertPair
 * therefore has to show in the first two tests, since the later ones would share it.
 */
#include "pipeline/color_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Codes = std::array<int, 4>;

Codes CodesOf(YCbCrPair pair) { return {pair.y0, pair.y1, pair.cb, pair.cr}; }

template <class Converter>
Converter MakeConverter(const FormatterInfo_t& info) {
  Converter converter;
  converter.CopyInfo(info);
  return converter;
}

template <class Sample>
std::vector<Sample> Noise(size_t size, unsigned mask) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::vector<Sample> samples(size);
  for (Sample& sample : samples) sample = static_cast<Sample>(random() & mask);
  return samples;
}

TEST(ColorConversion, GivesWorkedValues) {
  // The lumas of a pair get the same shift from their shared chroma but are limited separately:
  // 500 and 5 both lose 13, giving 487 and 0. For CS_RGB the values are only limited to 0..1023.
  const struct {
    DF_ColorSpace_t to;
    YCbCrPair in;
    Codes out;
  } kCases[] = {
      {CS_YCbCr601, {877, 877, 64, 553}, {840, 840, 64, 585}},    // yellow
      {CS_YCbCr601, {250, 250, 409, 960}, {326, 326, 360, 960}},  // red
      {CS_YCbCr601, {127, 127, 960, 471}, {164, 164, 960, 439}},  // blue
      {CS_YCbCr601, {500, 5, 600, 400}, {487, 0, 612, 395}},
      {CS_YCbCr601, {0, 1023, 512, 512}, {0, 1023, 512, 512}},
      {CS_YCbCr709, {500, 500, 512, 1000}, {399, 399, 568, 1012}},
      {CS_YCbCr709, {500, 500, 1000, 512}, {444, 444, 1009, 549}},
      {CS_RGB, {0, 1023, 1024, 4095}, {0, 1023, 1023, 1023}},
  };
  for (const auto& c : kCases) EXPECT_EQ(CodesOf(ConvertPair(c.to, c.in, 10)), c.out);
}

// Through R'G'B', by the luma weights of the two standards.
std::array<double, 3> Formula(DF_ColorSpace_t to, double y, double cb, double cr) {
  struct Weights {
    double red, blue;
  } from{0.2126, 0.0722}, onto{0.299, 0.114};
  if (to == CS_YCbCr709) std::swap(from, onto);

  // For {500, 500, 512, 1000} to CS_YCbCr709, red is 1184.2, blue 500 and green 151.5, so luma is
  // 396.2. Its change of -103.8, scaled by 219 / 224, gives 398.53, which rounds to the 399 of the
  // worked values.
  const double red = y + 2 * (1 - from.red) * (cr - 512);
  const double blue = y + 2 * (1 - from.blue) * (cb - 512);
  const double green = (y - from.red * red - from.blue * blue) / (1 - from.red - from.blue);
  const double luma = onto.red * red + onto.blue * blue + (1 - onto.red - onto.blue) * green;
  // Luma spans 219 steps where chroma spans 224.
  return {y + (luma - y) * 219 / 224, 512 + (blue - luma) / (2 * (1 - onto.blue)),
          512 + (red - luma) / (2 * (1 - onto.red))};
}

TEST(ColorConversion, FollowsTheStandardsMatrices) {
  for (DF_ColorSpace_t to : {CS_YCbCr601, CS_YCbCr709}) {
    // Steps of 11 reach both ends, as 1023 is 93 * 11. Luma needs no limit in the comparison,
    // because 500 stays in range whatever the chroma is.
    for (int cb = 0; cb < 1024; cb += 11) {
      for (int cr = 0; cr < 1024; cr += 11) {
        const YCbCrPair pair = ConvertPair(to, {500, 500, cb, cr}, 10);
        const auto exact = Formula(to, 500, cb, cr);
        ASSERT_NEAR(pair.y0, exact[0], 0.51);
        ASSERT_NEAR(pair.cb, std::clamp(exact[1], 0.0, 1023.0), 0.51);
        ASSERT_NEAR(pair.cr, std::clamp(exact[2], 0.0, 1023.0), 0.51);
      }
    }
  }
}

// Runs a line operation on noise, into another line and then in place.
template <class Converter, class Sample, class Result>
void CheckLine(Result (Converter::*convert)(const Sample*, const Sample*, const Sample*, Sample*, Sample*,
                                            Sample*) const,
               int bits, unsigned noiseMask) {
  constexpr int kWidth = 1930;  // ends in a partial vector
  constexpr int kCb = kWidth, kCr = kWidth * 3 / 2;
  for (DF_ColorSpace_t to : {CS_YCbCr601, CS_YCbCr709, CS_RGB}) {
    FormatterInfo_t info;
    info.width = kWidth;
    info.colorSpace = to;
    const auto converter = MakeConverter<Converter>(info);
    std::vector<Sample> line = Noise<Sample>(2 * kWidth, noiseMask);
    GuardedBuffer buffer(line.size() * sizeof(Sample));
    Sample *in = line.data(), *out = buffer.data<Sample>();

    (converter.*convert)(in, nullptr, in + kCr, out, out + kCb, out + kCr);
    // With one chroma line missing, the call must write nothing at all.
    EXPECT_TRUE(buffer.Untouched());

    (converter.*convert)(in, in + kCb, in + kCr, out, out + kCb, out + kCr);
    for (int k = 0; k < kWidth / 2; ++k) {
      // Only the low twelve bits of a sample count, which matters for the 0xFFFF noise: 0x1234 is
      // taken as 0x234, or 564.
      const YCbCrPair pair{in[2 * k] % 4096, in[2 * k + 1] % 4096, in[kCb + k] % 4096, in[kCr + k] % 4096};
      ASSERT_EQ((Codes{out[2 * k], out[2 * k + 1], out[kCb + k], out[kCr + k]}),
                CodesOf(ConvertPair(to, pair, bits)));
    }

    (converter.*convert)(in, in + kCb, in + kCr, in, in + kCb, in + kCr);
    // The input has been overwritten by now, so the result in place is held to the one already
    // checked in out.
    EXPECT_TRUE(std::equal(line.begin(), line.end(), out));
  }
}

TEST(ColorConversion, LinesAreConvertedPairByPair) {
  for (unsigned noiseMask : {0x3FF, 0xFFFF}) {
    CheckLine(&BaseColorConversion::ConvertLine, 10, noiseMask);
    CheckLine(&OptColorConversion::ConvertLine10, 10, noiseMask);
  }
  CheckLine(&OptColorConversion::ConvertLine8, 8, 0xFF);
}

TEST(ColorConversion, BlocksPairEachChromaSampleWithItsLuma) {
  // Two luma blocks side by side and the chroma blocks that cover them; a four-block macroblock
  // has one such half, an eight-block one has two.
  struct Half {
    int left, right, cb, cr;
  };
  const std::vector<Half> kEightBlocks{{0, 1, 6, 4}, {2, 3, 7, 5}};
  const struct {
    DF_Resolution_t resolution;
    bool fieldsApart, fieldDCT;
    int samples;
    MacroblockLayout layout;
    std::vector<Half> halves;
  } kCases[] = {
      {RES_Full, true, false, 64, MBL_YYYYCrCrCbCb, kEightBlocks},
      {RES_Half, true, false, 16, MBL_YYYYCrCrCbCb, kEightBlocks},
      {RES_Half, true, true, 32, MBL_YYYYCrCrCbCb, kEightBlocks},
      {RES_Quarter, true, false, 8, MBL_YYYYCrCrCbCb, kEightBlocks},
      {RES_Quarter, false, false, 16, MBL_YYYYCrCrCbCb, kEightBlocks},
      {RES_Full, true, false, 64, MBL_YYCbCr8, {{0, 1, 2, 3}}},
  };
  for (const auto& c : kCases) {
    const size_t macroblockSamples = c.halves.size() * 256;
    std::vector<uint16_t> blocks = Noise<uint16_t>(2 * macroblockSamples, 0x3FFF);
    // Starting from a copy of the noise brings the samples past c.samples in each block into the
    // check: they must stay as they are.
    std::vector<uint16_t> expected = blocks;
    const int rowWidth = 8 / c.resolution;
    for (uint16_t* macroblock : {expected.data(), expected.data() + macroblockSamples}) {
      for (const Half& half : c.halves) {
        for (int i = 0; i < c.samples; ++i) {
          // Chroma sample i covers columns x and x + 1 of a row that spans both luma blocks. With
          // rows of 8, sample 5 gives x = 10, columns 2 and 3 of the right block; with rows of 4,
          // sample 6 gives x = 4, the start of the right block's second row.
          const int x = 2 * (i % rowWidth);
          uint16_t* y = macroblock + 64 * (x < rowWidth ? half.left : half.right) + i / rowWidth * rowWidth +
                        x % rowWidth;
          uint16_t* at[] = {y, y + 1, macroblock + 64 * half.cb + i, macroblock + 64 * half.cr + i};
          // Block samples carry four extra low bits, which are dropped before the conversion and
          // come back as zeros.
          const Codes codes =
              CodesOf(ConvertPair(CS_YCbCr601, {*at[0] / 16, *at[1] / 16, *at[2] / 16, *at[3] / 16}, 10));
          for (int k = 0; k < 4; ++k) *at[k] = static_cast<uint16_t>(16 * codes[k]);
        }
      }
    }

    FormatterInfo_t info;
    info.colorSpace = CS_YCbCr601;
    info.resolution = c.resolution;
    info.fieldsApart = c.fieldsApart;
    info.blockLayout = c.layout;
    MacroblockOutputInfo macroblock;
    macroblock.fieldDCT = c.fieldDCT;
    MakeConverter<OptColorConversion>(info).ConvertBlocks(blocks.data(), blocks.data(), 2, &macroblock);
    EXPECT_EQ(blocks, expected) << "resolution " << c.resolution << ", " << c.samples << " samples";
  }
}

}  // namespace
}  // namespace da100
