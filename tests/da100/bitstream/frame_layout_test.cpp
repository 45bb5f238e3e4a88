/*
 * Pins down where things lie in a compressed frame: its size, the segment offsets, the picture
 * position of each macroblock, the weights and the system blocks. ExpectedBlock() builds single
 * blocks byte by byte; they are strung together into a whole frame and compared with what the
 * plain and the SSE2 writer leave in a guarded buffer. The long position tables are compared by
 * checksum instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "da100/bitstream/crc32.h"
#include "da100/bitstream/dormant/position_queries.h"
#include "da100/bitstream/layout/system_blocks.h"
#include "da100/bitstream/video_standard.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

TEST(VideoStandard, SizesAndSegmentOffsets) {
  const struct {
    uint32_t id;
    int frameBytes, segments;
    uint32_t offsetOf270;
  } cases[] = {{2400, 576000, 1296, 120560},
               {2401, 480000, 1080, 120560},
               {2402, 240000, 540, 120560},
               {2403, 288000, 540, 144560}};
  for (const auto& c : cases) {
    const VideoStandard& standard = *FindVideoStandard(c.id);
    EXPECT_EQ(standard.FrameBytes(), c.frameBytes);
    EXPECT_EQ(standard.Segments(), c.segments);
    // A sequence is 150 blocks of 80 bytes, 12000 in all. Its first segment lies behind 7 blocks,
    // at 560. Segment 3 would be at 1760 but steps over an 80-byte block to 1840, and segment 27
    // opens the next sequence at 12560. Segment 270 opens sequence 10, except in 2403, where it
    // opens sequence 12: 12 x 12000 + 560 = 144560.
    const uint32_t* offsets = standard.segmentOffsets;
    EXPECT_EQ((std::vector{offsets[0], offsets[1], offsets[3], offsets[26], offsets[27], offsets[270]}),
              (std::vector<uint32_t>{560, 960, 1840, 11600, 12560, c.offsetOf270}));
  }
  EXPECT_EQ(FindVideoStandard(2404), nullptr);
}

TEST(MacroblockPositions, EveryFrameCoversItsPictureOnce) {
  for (const VideoStandard& standard : kVideoStandards) {
    for (int phase = 0; phase <= standard.IsPaired(); ++phase) {
      const int columns = standard.codedWidth / 8;
      std::vector<int> cover(columns * standard.lines / 8);
      for (int segment = 0; segment < standard.Segments(); ++segment) {
        for (const MacroblockPosition& p : standard.SegmentPositions(segment, phase)) {
          if (standard.id == kStandard1080i50 && p.y == kSpareSlotY) continue;
          ASSERT_EQ(p.rowOf8, p.bottomRow && standard.id == kStandard1080i60);
          // Counts cells of 8 x 8 pixels. Positions of the second phase lie one picture height
          // further down, which is taken off again.
          const int corner = (p.y - phase * standard.lines) / 8 * columns + p.x / 8;
          // A macroblock is 2 x 2 cells, but four side by side in the bottom row. at() throws if a
          // cell falls outside the picture.
          const int lower = p.bottomRow ? 2 : columns;
          for (const int block : {0, 1, lower, lower + 1}) ++cover.at(corner + block);
        }
      }
      EXPECT_EQ(std::ranges::count(cover, 1), std::ssize(cover)) << standard.id;
    }
  }
}

uint32_t CrcOf(std::span<const MacroblockPosition> table) {
  std::vector<uint8_t> bytes;
  for (const MacroblockPosition& p : table) {
    // Low byte first, whatever the host's byte order, and without the flags.
    for (const int value : {p.x & 255, p.x >> 8, p.y & 255, p.y >> 8}) bytes.push_back(value);
  }
  return Crc32(bytes);
}

TEST(MacroblockPositions, TablesHaveTheKnownChecksums) {
  EXPECT_EQ(CrcOf(kMacroblockPositions2400), 0x61db4b39u);
  EXPECT_EQ(CrcOf(kMacroblockPositions2401), 0x456acb65u);
  EXPECT_EQ(CrcOf(kMacroblockPositions720), 0x1bff5a44u);
  // 540 segments of 5 macroblocks, for two phases, make the 5400.
  EXPECT_EQ(CrcOf(std::span(*BuildMacroblockPositionTable(2403)).first(5400)), 0x1bff5a44u);
}

TEST(MacroblockPositions, SingleQueries) {
  // Not a multiple of 8, so it cannot be taken for a position and shows that nothing was written.
  // That can go with a true result, as for standard 2404.
  constexpr MacroblockPosition kUnwritten = {1, 1};
  const struct {
    uint32_t sequence, macroblock, channel, standard;
    bool result;
    MacroblockPosition position;
  } cases[] = {{11, 134, 0, 2400, true, {1408, 1072, false, true}},
               {0, 4, 1, 2401, true, {816, 1040}},
               {0, 0, 4, 2402, true, {0, 0}},
               {0, 0, 4, 2401, true, kUnwritten},
               {0, 0, 0, 2404, true, kUnwritten},
               {10, 0, 0, 2403, false, kUnwritten},
               {0, 135, 0, 2400, false, kUnwritten}};
  for (const auto& c : cases) {
    MacroblockPosition position = kUnwritten;
    EXPECT_EQ(ComputeMacroblockPosition(c.sequence, c.macroblock, c.channel, c.standard, position), c.result);
    EXPECT_EQ(position, c.position) << c.standard;
  }
}

TEST(CoefficientWeights, ForwardWeightsAndScanOrder) {
  EXPECT_TRUE(std::ranges::equal(std::span(kForwardWeights1080.luma).first(8),
                                 std::array{8192, 65535, 61681, 58254, 58254, 55188, 24966, 23831}));
  EXPECT_EQ(kForwardWeights720.chroma[1], 43691);
  EXPECT_EQ(kIDCTWeights720.scan.chroma[45], 192);
  EXPECT_EQ(kIDCTWeights720.scan.chroma[46], 172);
}

// One block of a sequence, as the bytes that differ from `fill`.
std::vector<uint8_t> ExpectedBlock(int block, int sequence, int sequences, int channelCode, int sourceByte) {
  // Sequence 9 with channel code 7 gives 0x97.
  std::map<int, int> bytes = {{1, sequence << 4 | channelCode}};
  uint8_t fill = 0xFF;
  if (block == 0) {
    bytes.insert({{0, 0x1F}, {2, 0}, {3, sequences == 12 ? 0xBF : 0x3F}, {6, 0x7F}});
  } else if (block < 3) {
    bytes.insert({{0, 0x3F}, {2, block - 1}});
    for (int j = 0; j < 6; ++j) {
      // Counts on through both blocks: 0xF0 to 0xF5 in block 1, 0xF6 to 0xFB in block 2.
      bytes.insert({{3 + 8 * j, sequence < sequences / 2 ? 0xFF : 0x7F}, {4 + 8 * j, 0xEA + 6 * block + j}});
    }
  } else if (block < 6) {
    bytes.insert({{0, 0x5F}, {2, block - 3}});
    // Odd sequences carry these bytes in block 3 from byte 3, even ones in block 5 from byte 48.
    if (const int at = sequence % 2 ? 3 : 48; block == (sequence % 2 ? 3 : 5)) {
      bytes.insert(
          {{at, 0x60}, {at + 3, sourceByte}, {at + 4, 0x7F}, {at + 5, 0x61}, {at + 7, 0xCF}, {at + 8, 0xFC}});
    }
  } else if (block % 16 == 6) {
    bytes.insert({{0, 0x7F}, {2, block / 16}, {3, 0}});
  } else {
    // Numbers the video blocks 0 to 134 without a gap: block 23 comes after the one skipped at 22
    // and gets 23 - 7 - 1 = 15. The writers leave the payload alone, so it keeps the buffer's
    // fill.
    bytes.insert({{0, 0x9F}, {2, block - 7 - (block - 6) / 16}, {3, 0}});
    fill = GuardedBuffer::kFill;
  }
  std::vector<uint8_t> expected(80, fill);
  for (const auto& [at, value] : bytes) expected[at] = value;
  return expected;
}

TEST(SystemBlocks, EveryByteOfEveryStandard) {
  const struct {
    uint32_t standard, phase;
    int sequences, sourceByte;
    std::vector<int> channelCodes;
  } cases[] = {{2400, 1, 12, 0xF4, {7, 15, 3, 11}},
               {2401, 0, 10, 0xD4, {7, 15, 3, 11}},
               {2402, 5, 10, 0xD8, {3, 11}},
               {2403, 0, 12, 0xF8, {7, 15}},
               {2404, 0, 0, 0, {}}};
  for (const auto& c : cases) {
    std::vector<uint8_t> expected = {GuardedBuffer::kFill};  // the frame starts at an odd address
    for (const int channelCode : c.channelCodes) {
      for (int i = 0; i < c.sequences * 150; ++i) {
        const auto block = ExpectedBlock(i % 150, i / 150, c.sequences, channelCode, c.sourceByte);
        expected.insert(expected.end(), block.begin(), block.end());
      }
    }
    std::vector<uint8_t> cleared = expected;
    // ClearVideoPayload() must zero just the bytes that the writer left alone. The replacement is
    // right only while no header byte equals kFill.
    std::replace(cleared.begin() + 1, cleared.end(), GuardedBuffer::kFill, uint8_t{0});

    for (const SystemBlockWriter write : {WriteDIFSystemBlocks, WriteDIFSystemBlocksSSE2}) {
      GuardedBuffer frame(expected.size());
      write(frame.data() + 1, c.standard, c.phase);
      EXPECT_TRUE(std::ranges::equal(frame.bytes(), expected)) << c.standard;
      ClearVideoPayload(frame.data() + 1, c.standard);
      EXPECT_TRUE(std::ranges::equal(frame.bytes(), cleared)) << c.standard;
    }
  }
}

}  // namespace
}  // namespace da100
