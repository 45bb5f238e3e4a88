#include "formatters/common/dormant/chroma_expansion.h"

#include "formatters/rgb_out/rgb_output_fixture.h"

namespace da100 {
namespace {

using enum ChromaExpansion;

constexpr size_t kCr = 256, kCb = 384, kLower = 64;

// Sample i of each upper chroma block is the 8-bit code 2i, with a fraction that is to be cut off.
std::vector<uint16_t> NumberedMacroblock() {
  std::vector<uint16_t> blocks = UniformMacroblock({500, 0, 0});
  for (size_t i = 0; i < 64; ++i) blocks[kCr + i] = blocks[kCb + i] = 128 * i + 16;
  return blocks;
}

// Sample i of a ramp is the code base + i + i / 4 and a quarter, so that the rows of a half-size block step
// by five codes.
double RampCode(int base, int i) { return base + i + i / 4 + 0.25; }

// The first eight samples of a ramp, as it was given.
std::vector<double> Ramp(int base) {
  std::vector<double> codes;
  for (int i = 0; i < 8; ++i) codes.push_back(RampCode(base, i));
  return codes;
}

// Each chroma block ramps from its own base. The lower Cb block starts with codes that need two bytes.
std::vector<uint16_t> RampMacroblock() {
  std::vector<uint16_t> blocks = UniformMacroblock({500, 0, 0});
  const std::pair<size_t, int> bases[] = {{kCr, 146}, {kCr + kLower, 166}, {kCb, 106}, {kCb + kLower, 126}};
  for (const auto& [start, base] : bases) {
    for (int i = 0; i < 64; ++i) blocks[start + i] = static_cast<uint16_t>(64 * RampCode(base, i));
  }
  const int wide[] = {256, 1023, 0, 512};
  for (size_t i = 0; i < 4; ++i) blocks[kCb + kLower + i] = 64 * wide[i] + 16;
  return blocks;
}

TEST(ChromaExpansion, PutsSamplesAndMeansInTheirPlaces) {
  const struct {
    ChromaExpansion expansion;
    ChromaStructure structure;
    DF_Resolution_t resolution;
    size_t start, step;         // of the samples looked at
    std::vector<double> codes;  // a sample that keeps its fraction was left alone
    bool halvesApart = false;
    std::vector<uint16_t> (*macroblock)() = NumberedMacroblock;
  } cases[] = {
      {kStaggered, kChroma411Blocks, RES_Full, kCr + 8, 1, {16, 17, 18, 19, 20, 21, 22, 23}},
      {kStaggered, kChroma411Blocks, RES_Full, kCb + 8, 1, {16, 17, 18, 19, 20, 21, 22, 22}, true},
      {kStaggered, kChroma411Blocks, RES_Full, kCb + kLower + 8, 1, {24, 25, 26, 27, 28, 29, 30, 30}},
      {kStaggered, kChroma411Blocks, RES_Half, kCr, 4, {0, 16, 32, 48, 64, 40}},
      {kStaggered, kChroma411Blocks, RES_Half, kCr + kLower, 4, {8, 24, 40, 56}},
      {kStaggered, kChroma411Blocks, RES_Quarter, kCb + kLower, 1, {4, 6, 12, 14}},
      {kStaggered,
       kChroma420Blocks,
       RES_Full,
       kCr,
       8,
       {0, 16, 16, 32, 32, 48, 48, 64, 64, 80, 80, 96, 96, 112, 96, 112}},
      {kStaggered,
       kChroma420Blocks,
       RES_Full,
       kCb,
       8,
       {0, 16, 0, 16, 16, 32, 32, 48, 48, 64, 64, 80, 80, 96, 96, 112}},
      {kCosited, kChroma420Blocks, RES_Full, kCb, 8, {0, 16, 16, 32}},
      {kStaggered, kChroma420Blocks, RES_Half, kCr + kLower, 4, {16, 20, 24, 24}},
      {kStaggered, kChroma420Blocks, RES_Half, kCb, 4, {0, 0, 4, 8}},
      {kStaggered, kChroma420Blocks, RES_Quarter, kCr + kLower, 1, {8, 10, 12, 14}},
      {kStaggered, kChroma420Blocks, RES_Quarter, kCb + kLower, 1, {6, 8, 10, 12}},
      {kStaggered, kChroma420Blocks, RES_Quarter, kCb, 1, {0, 2, 2, 4, 6, 8, 10, 12}},
      {kFolded, kChroma411Blocks, RES_Full, kCr + 4 * 8, 1, {56, 57, 58, 59, 60, 61, 62, 91}},
      {kFolded, kChroma420Blocks, RES_Full, kCr + 8, 1, {16, 18, 20, 22, 80, 82, 84, 86}},
      // Below full size the folded blocks round their means up, leave 4:1:1 and quarter-size Cr alone, and
      // expand each quarter-size Cb block from its own rows.
      {kFolded, kChroma420Blocks, RES_Half, kCr, 4, {146, 149, 151, 154, 166.25}, false, RampMacroblock},
      {kFolded, kChroma420Blocks, RES_Half, kCb + kLower + 1, 4, {115, 117, 120, 122}, false, RampMacroblock},
      {kFolded,
       kChroma420Blocks,
       RES_Quarter,
       kCb,
       1,
       {107, 108, 108, 109, 111.25, 112.25, 113.25, 114.25},
       false,
       RampMacroblock},
      {kFolded,
       kChroma420Blocks,
       RES_Quarter,
       kCb + kLower,
       1,
       {256, 896, 256, 896, 131.25, 132.25, 133.25, 134.25},
       false,
       RampMacroblock},
      {kFolded, kChroma420Blocks, RES_Quarter, kCr, 1, Ramp(146), false, RampMacroblock},
      {kFolded, kChroma420Blocks, RES_Quarter, kCr + kLower, 1, Ramp(166), false, RampMacroblock},
      {kFolded, kChroma411Blocks, RES_Half, kCr, 1, Ramp(146), false, RampMacroblock},
      {kFolded, kChroma411Blocks, RES_Half, kCr + kLower, 1, Ramp(166), false, RampMacroblock},
      {kFolded, kChroma411Blocks, RES_Quarter, kCb, 1, Ramp(106), false, RampMacroblock},
      {kFolded, kChroma411Blocks, RES_Quarter, kCr + kLower, 1, Ramp(166), false, RampMacroblock},
      // The staggered blocks round down and take the quarter-size Cb from the upper block alone.
      {kStaggered, kChroma420Blocks, RES_Half, kCr, 4, {146, 148, 151, 153, 166.25}, false, RampMacroblock},
      {kStaggered, kChroma420Blocks, RES_Quarter, kCb, 1, {106, 107, 107, 108}, false, RampMacroblock},
  };
  for (const auto& c : cases) {
    Formatter formatter;
    formatter.CopyInfo(
        {.resolution = c.resolution, .chromaStructure = c.structure, .blockLayout = MBL_YYYYCrCrCbCb});
    std::vector<uint16_t> blocks = c.macroblock();
    const std::vector<uint16_t> second = blocks;
    blocks.insert(blocks.end(), second.begin(), second.end());
    ExpandChroma(formatter, c.expansion, blocks.data(), 2, {.chromaHalvesApart = c.halvesApart});
    for (size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(blocks[512 + c.start + i * c.step], 64 * c.codes[i])
          << "case " << &c - cases << ", sample " << i;
    }
  }
}

TEST(ChromaExpansion, PrecedesRgbBlockOutput) {
  const std::pair<Twin, ChromaExpansion> cases[] = {
      {kPlain8, kStaggered}, {kSimd8, kFolded}, {kPlain16, kStaggered},  {kSimd16, kStaggered},
      {kPlain10, kNone},     {kSimd10, kNone},  {kPlain214, kStaggered}, {kSimd214, kFolded}};
  for (const auto& [twin, expansion] : cases) {
    RgbHost host(twin, Role::kBlocks, 16, 16), expected(twin, Role::kBlocks, 16, 16);
    host.info.chromaStructure = kChroma420Blocks;
    ASSERT_EQ(host.FormatBlocks(NumberedMacroblock()), kStageOk);
    std::vector<uint16_t> expanded = NumberedMacroblock();
    ExpandChroma(*host.formatter, expansion, expanded.data(), 1, {});
    expected.FormatBlocks(expanded);
    EXPECT_TRUE(std::ranges::equal(host.buffer.bytes(), expected.buffer.bytes())) << twin;
  }
}

}  // namespace
}  // namespace da100
