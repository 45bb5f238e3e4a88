// The operations that the engine uses: macroblocks and 4:2:2 lines of 10-bit codes.
#include <algorithm>
#include <cmath>
#include <random>

#include "formatters/rgb_out/rgb_output_fixture.h"

namespace da100 {
namespace {

constexpr Role kBlocks = Role::kBlocks;
constexpr Role kLines = Role::kTenBitLines;

// Writes a line through either operation: as the top row of macroblocks side by side, or as it is.
RgbHost Convert(Twin twin, Role role, const Lines<uint16_t>& line, DF_ColorComponentOrder_t order = CCO_ARGB,
                bool matrix601 = false) {
  // A block width must be a multiple of 16: with width 20 the vector below would hold one
  // macroblock, while pixel 16 already indexes a second. Lines take any width.
  const size_t width = line.y.size();
  RgbHost host(twin, role, width, role == kBlocks ? 16 : 1);
  host.info.componentOrder = order;
  host.info.matrix601 = matrix601;
  if (role == kLines) {
    EXPECT_EQ(host.FormatLines(line), kStageOk);
    return host;
  }
  std::vector<uint16_t> blocks(width / 16 * 512);
  for (size_t x = 0; x < width; ++x) {
    uint16_t* macroblock = &blocks[x / 16 * 512];
    // Codes are stored times 16. Pixel 27 belongs to macroblock 1, luma block 1, column 3, so it
    // goes to index 512 + 64 + 3 = 579. Chroma has one sample for two pixels, so the same pixel
    // sets sample 5 of that macroblock's Cr and Cb.
    macroblock[x % 16 / 8 * 64 + x % 8] = 16 * line.y[x];
    macroblock[256 + x % 16 / 2] = 16 * line.cr[x / 2];
    macroblock[384 + x % 16 / 2] = 16 * line.cb[x / 2];
  }
  EXPECT_EQ(host.FormatBlocks(blocks, width / 16), kStageOk);
  return host;
}

TEST(RgbOutput, GivesKnownColorsInBothOrders) {
  constexpr YCbCr kRed{250, 409, 960}, kWhite{940, 512, 512}, kZero{0, 512, 512}, kTop{1023, 1023, 1023};
  // Expected values are exact for each class and role, because the same colour can differ between
  // them: SIMD 16-bit white is 60395 from blocks but 940 * 64 = 60160 from lines. Codes 1088 and
  // 1536 must give the grey of 64 and 512, as bits above the tenth are dropped.
  const struct {
    Twin twin;
    Role role;
    YCbCr color;
    Rgb expected;
    bool matrix601 = false;
  } cases[] = {
      {kPlain8, kBlocks, kRed, {235, 16, 16}},
      {kPlain8, kLines, kRed, {235, 16, 16}},
      {kPlain8, kBlocks, kZero, {1, 1, 1}},
      {kPlain8, kLines, kZero, {1, 1, 1}},
      {kSimd8, kBlocks, kRed, {235, 16, 16}},
      {kSimd8, kLines, kRed, {216, 0, 18}, true},
      {kPlain16, kBlocks, kRed, {60160, 4096, 4032}},
      {kPlain16, kBlocks, kTop, {65472, 44544, 65472}},
      {kPlain16, kLines, kRed, {60146, 4084, 4041}},
      {kPlain16, kLines, kTop, {65535, 44513, 65535}},
      {kSimd16, kBlocks, kRed, {60380, 4099, 4056}},
      {kSimd16, kBlocks, kWhite, {60395, 60395, 60395}},
      {kSimd16, kLines, kWhite, {60160, 60160, 60160}},
      {kSimd16, kLines, kTop, {65535, 31636, 65535}, true},
      {kSimd16, kLines, {1024 + 64, 1024 + 512, 512}, {4096, 4096, 4096}},
      {kPlain10, kBlocks, kRed, {60160, 4096, 4032}},
      {kPlain10, kLines, kRed, {60160, 4096, 4032}},
      {kSimd10, kBlocks, kRed, {60096, 4032, 4032}},
      {kSimd10, kLines, {500, 512, 600}, {39680, 28032, 32000}, true},
      {kPlain214, kBlocks, kRed, {16384, 0, -19}},
      {kPlain214, kLines, {500, 512, 600}, {10680, 7406, 8155}},
      {kSimd214, kBlocks, kRed, {16380, -3, -16}},
      {kSimd214, kLines, kTop, {17954, 11811, 17954}},
  };
  for (const auto& c : cases) {
    for (const auto order : {CCO_ARGB, CCO_BGRA}) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", order " << order);
      const RgbHost host = Convert(c.twin, c.role, {16, 1, c.color}, order, c.matrix601);
      for (size_t x = 0; x < 16; ++x) {
        ASSERT_EQ(host.Pixel(x), c.expected);
        ASSERT_EQ(host.Alpha(x), c.twin.Alpha());
      }
    }
  }
}

Lines<uint16_t> RandomLine(size_t width) {
  std::mt19937 random(1);
  Lines<uint16_t> line(width, 1, {});
  for (auto* plane : {&line.y, &line.cb, &line.cr}) {
    std::ranges::generate(*plane, [&] { return random() % 1024; });
  }
  return line;
}

// The factors of Cr in red, of Cb and Cr in green, and of Cb in blue.
using Factors = std::array<double, 4>;

// A pixel as unclamped 10-bit codes. Chroma is interpolated within groups of 16 pixels.
std::array<double, 3> RealPixel(const Lines<uint16_t>& line, size_t x, const Factors& k) {
  // An odd pixel takes the mean of its own chroma sample and the next, an even pixel its own
  // sample twice. Pixel 5 uses samples 2 and 3, but pixel 15 uses sample 7 twice because its group
  // ends there.
  const size_t next = x % 16 == 15 || x + 1 == line.y.size() ? x / 2 : (x + 1) / 2;
  const double cb = (line.cb[x / 2] + line.cb[next]) / 2.0 - 512;
  const double cr = (line.cr[x / 2] + line.cr[next]) / 2.0 - 512;
  return {line.y[x] + k[0] * cr, line.y[x] - k[1] * cb - k[2] * cr, line.y[x] + k[3] * cb};
}

// Lines end in a partial group.
size_t TestWidth(Role role) { return role == kBlocks ? 4096 : 4096 + 10; }

TEST(RgbOutput, PlainClassesFollowTheStandardsFormula) {
  for (const bool matrix601 : {false, true}) {
    const double kr = matrix601 ? 0.299 : 0.2126, kb = matrix601 ? 0.114 : 0.0722, kg = 1 - kr - kb;
    // Doubling 1 - kr turns Cr into red minus luma, and 219 / 224 rescales the wider chroma range
    // to that of luma. With the 601 weights red is 1.402 * 219 / 224, about 1.3707. Green follows
    // from luma being the weighted sum of all three.
    const double red = 2 * (1 - kr) * 219 / 224, blue = 2 * (1 - kb) * 219 / 224;
    const Factors factors{red, blue * kb / kg, red * kr / kg, blue};
    for (const Twin twin : {kPlain8, kPlain16, kPlain10, kPlain214}) {
      for (const Role role : {kBlocks, kLines}) {
        const Lines<uint16_t> line = RandomLine(TestWidth(role));
        const RgbHost host = Convert(twin, role, line, CCO_BGRA, matrix601);
        // This pair is held to three steps of 1/64 code and may reach 65535 / 64, just under 1024,
        // instead of 1023.
        const bool fine = twin == kPlain16 && role == kLines;
        // Half a code of chroma, half a code of the result, and for bytes two codes more.
        const double tolerance = fine ? 3.0 / 64 : twin == kPlain8 ? 3.5 : 1.5;
        for (size_t x = 0; x < line.y.size(); ++x) {
          for (size_t c = 0; c < 3; ++c) {
            // The output is turned back into a 10-bit code before comparing. In the 2.14 format 0
            // stands for code 64 and 16384 for 940, so 8192 becomes 64 + 438 = 502.
            const double got = host.Pixel(x)[c];
            const double code = twin == kPlain8     ? 4 * got
                                : twin == kPlain214 ? 64 + got * 876 / 16384
                                                    : got / 64;
            const double real = RealPixel(line, x, factors)[c];
            ASSERT_NEAR(code,
                        twin == kPlain8 ? std::clamp(real, 4.0, 1020.0)
                                        : std::clamp(real, 0.0, fine ? 1024.0 : 1023.0),
                        tolerance)
                << twin << ", pixel " << x;
          }
        }
      }
    }
  }
}

int SimdComponent(Twin twin, Role role, double code) {
  const int level = static_cast<int>(std::clamp(std::floor(64 * code + 0.5), 0.0, 65535.0));
  // The cap keeps the rounded byte in range: 65407 + 128 gives 255, where 65535 + 128 would give
  // 256.
  if (twin == kSimd8) return (std::min(level, 65407) + 128) / 256;
  if (twin == kSimd10) return level / 64 * 64;
  // Levels below black need the floor: 4032 gives 2016 * 2394 - 4900743 = -74439, which becomes
  // -19 after the division, where truncation would give -18.
  if (twin == kSimd214) return static_cast<int>(std::floor((level / 2 * 2394 - 4900743) / 4096.0));
  // Blocks add the level's high byte to it, so 60160 becomes 60160 + 235 = 60395, while lines keep
  // the level.
  return role == kBlocks ? std::min(level + level / 256, 65535) : level;
}

TEST(RgbOutput, SimdClassesRoundTheExactSumOnce) {
  for (const bool matrix601 : {false, true}) {
    // The factors are in units of 1/16384. Dividing by a power of two is exact in double, and so
    // are the sums built from them, which is why the comparison below has no tolerance.
    Factors factors = matrix601 ? Factors{22458, 5512, 11439, 28384} : Factors{25226, 3001, 7499, 29724};
    for (double& factor : factors) factor /= 16384;
    for (const Twin twin : {kSimd8, kSimd16, kSimd10, kSimd214}) {
      for (const Role role : {kBlocks, kLines}) {
        const Lines<uint16_t> line = RandomLine(TestWidth(role));
        const RgbHost host = Convert(twin, role, line, CCO_ARGB, matrix601);
        for (size_t x = 0; x < line.y.size(); ++x) {
          for (size_t c = 0; c < 3; ++c) {
            ASSERT_EQ(host.Pixel(x)[c], SimdComponent(twin, role, RealPixel(line, x, factors)[c]))
                << twin << ", pixel " << x;
          }
        }
      }
    }
  }
}

TEST(RgbOutput, CoarseClassesRoundTheChromaMeanEachTheirWay) {
  const struct {
    Twin twin;
    Role role;
    // Pixel 1 lies between two chroma samples one code apart. A mean rounded up makes it equal to
    // pixel 2, one rounded down makes it equal to pixel 0.
    size_t likePixel;
    int firstChroma = 512;  // the next pair has one more
  } cases[] = {{kPlain8, kBlocks, 2},  {kPlain8, kLines, 2},     {kPlain16, kBlocks, 2},
               {kPlain10, kBlocks, 2}, {kPlain10, kLines, 0},    {kPlain214, kBlocks, 2},
               {kPlain214, kLines, 0}, {kPlain10, kLines, 2, -3}};
  for (const auto& c : cases) {
    Lines<uint16_t> line(16, 1, {500, c.firstChroma + 1, c.firstChroma + 1});
    // A start of -3 wraps to 65533 in the 16-bit planes. Plain 10-bit lines then follow pixel 2,
    // though from 512 they follow pixel 0.
    line.cb[0] = line.cr[0] = c.firstChroma;
    const RgbHost host = Convert(c.twin, c.role, line);
    // If one chroma code made no difference here, the next check would pass for either rounding.
    EXPECT_NE(host.Pixel(0), host.Pixel(2)) << c.twin;
    EXPECT_EQ(host.Pixel(1), host.Pixel(c.likePixel)) << c.twin;
  }
}

TEST(RgbOutput, OnlyPlainClassesWriteAnUnknownOrder) {
  const Lines<uint16_t> line = RandomLine(16);
  for (const Twin twin : kTwins) {
    for (const Role role : {kBlocks, kLines}) {
      const RgbHost host = Convert(twin, role, line, CCO_YCbYCr);
      // Plain classes treat the unknown order as BGRA for blocks and as ARGB for lines. SIMD
      // classes still return kStageOk, which Convert checks, but write nothing.
      const RgbHost known = Convert(twin, role, line, role == kBlocks ? CCO_BGRA : CCO_ARGB);
      EXPECT_TRUE(twin.plain ? std::ranges::equal(host.buffer.bytes(), known.buffer.bytes())
                             : host.buffer.Untouched())
          << twin;
    }
  }
}

TEST(RgbOutput, PlacesABottomRowFieldMacroblock) {
  std::vector<uint16_t> blocks = UniformMacroblock({64, 512, 512});
  std::fill_n(&blocks[128 + 5 * 8], 8, 16 * 940);  // the second field's second line, third quarter
  for (const Twin twin : kTwins) {
    RgbHost host(twin, kBlocks, 32, 8);
    ASSERT_EQ(host.FormatBlocks(blocks, 1, {.fieldDCT = true, .bottomRow = true}), kStageOk);
    for (size_t row = 0; row < 8; ++row) {
      for (size_t x = 0; x < 32; ++x) {
        ASSERT_EQ(host.Pixel(x, row) != host.Pixel(0), row == 3 && x / 8 == 2) << twin;
      }
    }
  }
}

TEST(RgbOutput, ReducedBlocksGiveThePixelsOfAShortLine) {
  // The other twins are left out because their blocks and lines differ in rounding or scale for
  // the same codes, as the tests above show.
  for (const Twin twin : {kPlain8, kSimd8, kSimd10, kSimd214}) {
    for (const auto resolution : {RES_Half, RES_Quarter}) {
      const size_t pixels = 16 / resolution;
      const Lines<uint16_t> line = RandomLine(pixels);
      std::vector<uint16_t> blocks(512);
      for (size_t x = 0; x < pixels; ++x) {
        // Reduced blocks are narrower but still start 64 samples apart: at half size pixel 5 is
        // sample 1 of block 1, index 65.
        blocks[x / (pixels / 2) * 64 + x % (pixels / 2)] = 16 * line.y[x];
        blocks[256 + x / 2] = 16 * line.cr[x / 2];
        blocks[384 + x / 2] = 16 * line.cb[x / 2];
      }
      RgbHost host(twin, kBlocks, pixels, pixels);
      host.info.width = 16;
      host.info.resolution = resolution;
      host.info.fieldOrder = BFO_Field1Only;
      ASSERT_EQ(host.FormatBlocks(blocks), kStageOk);
      const RgbHost expected = Convert(twin, kLines, line);
      for (size_t x = 0; x < pixels; ++x) EXPECT_EQ(host.Pixel(x), expected.Pixel(x)) << twin;
      EXPECT_FALSE(host.Untouched(pixels - 1, pixels - 1));
    }
  }
}

TEST(RgbOutput, LinesGoToTheirFieldsAndLeaveThePadding) {
  Lines<uint16_t> lines(16, 3, {64, 512, 512});
  for (size_t i = 0; i < lines.y.size(); ++i) lines.y[i] += i / 16 * 100;
  for (const Twin twin : kTwins) {
    RgbHost host(twin, kLines, 20, 5);
    host.info.width = 16;
    host.info.lines = 4;
    host.info.fieldOrder = BFO_Field2First;
    host.info.outRowBytes = host.info.fieldGap = host.rowBytes;
    ASSERT_EQ(host.FormatLines(lines, 3), kStageOk);
    EXPECT_LT(host.Pixel(15, 3), host.Pixel(15, 0)) << twin;
    EXPECT_LT(host.Pixel(15, 0), host.Pixel(15, 4)) << twin;
    for (size_t row = 0; row < 5; ++row) {
      EXPECT_TRUE(host.Untouched(row, row == 1 || row == 2 ? 0 : 16)) << twin;
    }
  }
}

TEST(RgbOutput, RefusesWithoutWriting) {
  for (const Twin twin : kTwins) {
    SCOPED_TRACE(twin);
    RgbHost host(twin, kLines, 16, 16);
    uint16_t samples[512] = {};
    uint8_t* dst = host.buffer.data();
    MacroblockOutputInfo macroblock;
    // Nothing has called Init yet, and that is reported ahead of the null arguments.
    EXPECT_EQ(host.formatter->FormatBlocks(nullptr, dst, 1, &macroblock), kStageNotReady);
    EXPECT_EQ(host.formatter->FormatLine(nullptr, samples, samples, dst, 0, 1, nullptr), kStageNotReady);

    // The helpers initialise with this invalid order, so the direct calls after them meet both a
    // bad layout and a null pointer, and must report the null pointer.
    host.info.fieldOrder = 3;
    EXPECT_EQ(host.FormatBlocks(UniformMacroblock({})), kStageBadLayout);
    EXPECT_EQ(host.FormatLines(Lines<uint16_t>(16, 2, {}), 2), kStageBadLayout);
    EXPECT_EQ(host.formatter->FormatBlocks(samples, dst, 1, nullptr), kStageNullArgument);
    EXPECT_EQ(host.formatter->FormatLine(samples, samples, nullptr, dst, 0, 1, nullptr), kStageNullArgument);
    EXPECT_TRUE(host.buffer.Untouched());
  }
}

}  // namespace
}  // namespace da100
