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

TEST(ChromaExpansion, PutsSamplesAndMeansInTheirPlaces) {
  const struct {
    ChromaExpansion expansion;
    ChromaStructure structure;
    DF_Resolution_t resolution;
    size_t start, step;  // of the samples looked at
    std::vector<int> codes;
    bool halvesApart = false;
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
  };
  for (const auto& c : cases) {
    Formatter formatter;
    formatter.CopyInfo(
        {.resolution = c.resolution, .chromaStructure = c.structure, .blockLayout = MBL_YYYYCrCrCbCb});
    std::vector<uint16_t> blocks = NumberedMacroblock();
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
