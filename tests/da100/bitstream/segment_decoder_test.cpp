/*
 * Feeds segments written by hand as strings of bits to the plain and the SSE2 decoder and compares
 * the non-zero coefficients. HandBuiltSegment puts the bits of a block into its area, Decode()
 * runs a decoder into a guarded buffer, and the typed tests repeat the same cases for both
 * decoders. A code that does not fit its own area goes on in space that other blocks leave free,
 * and several tests follow that bit by bit.
 */
#include "da100/bitstream/decode/segment_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "da100/bitstream/decode/segment_decoder_sse2.h"
#include "support/guarded_buffer.h"

namespace da100 {
namespace {

using Coefficients = std::map<int, int>;  // the non-zero ones, by 64 x block + scan index

std::string Repeat(const std::string& bits, int times) {
  return times > 0 ? bits + Repeat(bits, times - 1) : "";
}

const std::string kHeader = "000000000 0 00 ";
const std::string kEnd = "0110 ";
const std::string kOne = "000 ";                                     // run 0, amplitude +1
// 12 header bits, 16 codes of 4 and an end of 4 make 80; with 12 codes it is 64.
const std::string kFullOf80 = kHeader + Repeat("0100 ", 16) + kEnd;  // +2, to the last bit
const std::string kFullOf64 = kHeader + Repeat("0100 ", 12) + kEnd;

// Every block is empty and has QNO 1 until it is given other bits.
class HandBuiltSegment {
 public:
  HandBuiltSegment() {
    for (int block = 0; block < 40; ++block) Set(block, kHeader + kEnd);
    for (int m = 0; m < 5; ++m) bytes[80 * m + 3] = 1;
  }

  // The rest of the area is ones.
  void Set(int block, std::string bits) {
    std::erase(bits, ' ');
    const int b = block % 8;
    const size_t size = b < 6 ? 80 : 64;
    ASSERT_LE(bits.size(), size);
    bits.resize(size, '1');
    // Behind 4 leading bytes come six areas of 10 bytes and two of 8, so block 6 starts at 64 and
    // block 7 at 72.
    uint8_t* area = &bytes[block / 8 * 80 + (b < 7 ? 4 + 10 * b : 72)];
    for (size_t i = 0; i < size; i += 8) area[i / 8] = std::stoi(bits.substr(i, 8), nullptr, 2);
  }

  // Leaves no free space in blocks `first` to `last`, and adds what they hold to `expected`.
  void Fill(int first, int last, Coefficients& expected) {
    for (int block = first; block <= last; ++block) {
      Set(block, block % 8 < 6 ? kFullOf80 : kFullOf64);
      Expect(block, 1, block % 8 < 6 ? 16 : 12, 2, expected);
    }
  }

  static void Expect(int block, int first, int last, int value, Coefficients& expected) {
    for (int k = first; k <= last; ++k) expected[64 * block + k] = value;
  }

  std::vector<uint8_t> bytes = std::vector<uint8_t>(400);
};

template <class Decoder>
Coefficients Decode(const std::vector<uint8_t>& segment, SegmentModes* modes = nullptr) {
  GuardedBuffer area(5120);
  ClearCoefficients(area.data(), area.size());
  SegmentModes ignored;
  Decoder().DecodeSegment(segment.data(), area.data<int16_t>(), modes ? *modes : ignored);
  Coefficients found;
  for (int i = 0; i < 2560; ++i) {
    if (area.data<int16_t>()[i] != 0) found[i] = area.data<int16_t>()[i];
  }
  return found;
}

template <class Decoder>
class SegmentDecoder : public testing::Test {};
using Decoders = testing::Types<DA100VideoSegmentDecode, DA100VideoSegmentDecodeIntelSSE2>;
TYPED_TEST_SUITE(SegmentDecoder, Decoders, );

TYPED_TEST(SegmentDecoder, HeadersScalesAndEscapes) {
  HandBuiltSegment segment;
  segment.bytes[3] = 0xF9;  // step 16, behind a status
  segment.Set(0, "000000101 1 01" + kOne + kEnd);
  segment.bytes[83] = 15;  // step 52
  // 255 x 52 x 8 = 106080 does not fit 16 bits and arrives as 106080 - 131072 = -24992.
  segment.Set(8, "100000000 0 11 1111111 11111111 0" + kEnd);
  segment.bytes[163] = 0;
  segment.Set(16, "011111111 0 00" + kOne + kEnd);
  segment.Set(24, kHeader + "1111111 01111111 0  111110110111 1  11111001111  0111 1" + kEnd);
  // A run field of 61 covers indices 1 to 62, so the escape lands on the last one: 39 x 64 + 63 =
  // 2559.
  segment.Set(39, "000000000 1 00  1111110 111101  1111111 01111111 1" + kEnd);

  SegmentModes modes;
  // Filled with ones to show that clear bits are written too. Each block has one bit: block 0 sets
  // bit 0 of the first entry, block 39 bit 7 of the last.
  modes.fill(0xFF);
  const Coefficients expected = {{0, 5},      {1, 32},    {512, -256}, {513, -24992}, {1024, 255},
                                 {1537, 127}, {1541, -7}, {1545, -1},  {2559, -127}};
  EXPECT_EQ(Decode<TypeParam>(segment.bytes, &modes), expected);
  EXPECT_EQ(modes, (SegmentModes{1, 0, 0, 0, 0x80}));
}

TYPED_TEST(SegmentDecoder, ACodeSplitAcrossAreasAndPasses) {
  // The escape for -170 starts in block 15, goes on in its macroblock's last free bits, and ends in the
  // first macroblock's. Block 33 then continues behind it.
  HandBuiltSegment segment;
  Coefficients expected = {{15 * 64 + 17, -170}, {15 * 64 + 19, 1}, {33 * 64 + 23, -1}};
  segment.Fill(8, 14, expected);
  segment.Fill(32, 39, expected);
  segment.Set(15, kHeader + Repeat(kOne, 16) + "1111");
  segment.Expect(15, 1, 16, 1, expected);
  // 15 codes instead of 16 leave 4 bits free, here and in block 10, so index 16 is taken out of
  // `expected` again.
  segment.Set(9, kHeader + Repeat("0100", 15) + kEnd + "111 1");
  segment.Set(10, kHeader + Repeat("0100", 15) + kEnd + "0101");
  expected.erase(9 * 64 + 16);
  expected.erase(10 * 64 + 16);
  segment.Set(33, kHeader + Repeat(kOne, 22) + "00");
  segment.Expect(33, 1, 22, 1, expected);
  // The parts join to 1111 1111 0101 0101: seven ones for the escape, 10101010 for 170 and a 1 for
  // minus. Behind the end of block 15, the single 1 completes the 00 of block 33 to 001, a -1.
  segment.Set(0, kHeader + kEnd + "010 1" + "0111 0" + kEnd + "1" + kEnd);
  EXPECT_EQ(Decode<TypeParam>(segment.bytes), expected);
}

TYPED_TEST(SegmentDecoder, WithoutRoomABlockKeepsItsWholeCodes) {
  HandBuiltSegment segment;
  Coefficients expected;
  segment.Fill(0, 38, expected);
  // 17 codes of 3 bits leave one bit, the start of a code that has nowhere to go on and is
  // dropped.
  segment.Set(39, kHeader + Repeat(kOne, 17) + "0");
  segment.Expect(39, 1, 17, 1, expected);
  EXPECT_EQ(Decode<TypeParam>(segment.bytes), expected);
}

TYPED_TEST(SegmentDecoder, AnyBitsStayInsideTheBuffers) {
  std::mt19937 random(1);
  std::vector<uint8_t> segment(400);
  for (int round = 0; round < 300; ++round) {
    for (uint8_t& byte : segment) {
      byte = round % 3 == 0 ? random() : (round % 3 == 1 ? random() | random() : random() & random());
    }
    Coefficients found = Decode<TypeParam>(segment);
    // The DC of the last block must come out right even from noise: nine bits, from byte 4 x 80 +
    // 72 = 392.
    EXPECT_EQ(found[39 * 64], static_cast<int8_t>(segment[392]) * 2 + segment[393] / 128);
  }
}

TEST(SegmentDecoders, DifferOnMalformedCodes) {
  // Block 0 spills into whatever block 1 leaves free after a pair on index 64.
  HandBuiltSegment segment;
  Coefficients plain;
  segment.Set(0, kHeader + Repeat("0100", 17));
  segment.Expect(0, 1, 17, 2, plain);
  // A run field of 62 covers indices 1 to 63, so the next pair falls on 64. In the SSE2 decoder
  // the 001 then becomes index 18 of block 0; the plain one adds nothing to block 0.
  segment.Set(1, kHeader + "1111110 111110" + kOne + "001" + kEnd + kEnd);
  segment.Set(2, kHeader + "1111111 00000000 0" + kEnd);
  Coefficients sse2 = plain;
  sse2[18] = -1;
  sse2[2 * 64 + 2] = 1;
  EXPECT_EQ(Decode<DA100VideoSegmentDecode>(segment.bytes), plain);
  EXPECT_EQ(Decode<DA100VideoSegmentDecodeIntelSSE2>(segment.bytes), sse2);
}

TEST(ClearCoefficients, LeavesAPartialUnit) {
  std::vector<uint8_t> area(40, 1);
  ClearCoefficients(area.data(), area.size());
  EXPECT_EQ(std::ranges::find(area, 1) - area.begin(), 32);
}

}  // namespace
}  // namespace da100
