/*
 * Checks one variable-length code in several forms that have to agree. A checksum pins the code
 * text, literal entries pin the lookup tables, and the encoder's length floors are tested for the
 * ordering that its search relies on. The fixture tests build the global code table, then compare
 * its tree reader with both lookups and its writers with the encoder's lengths and words, so a
 * slip in one form shows against another. The bit string that carries those codes is tested last.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "da100/bitstream/codes/encode_codes.h"
#include "da100/bitstream/codes/vlc_lookup.h"
#include "da100/bitstream/crc32.h"
#include "da100/bitstream/dormant/vlc_code_table.h"

namespace da100 {
namespace {

// A wrong code survives every round trip, and no other equipment could read the frames.
TEST(VLCCodeText, IsUnchanged) {
  std::vector<uint8_t> text;
  for (const std::string_view line : kVLCCodeText) {
    text.insert(text.end(), line.begin(), line.end());
    // The newline puts line boundaries into the checksum, so a character that moves from the end
    // of one line to the start of the next is noticed.
    text.push_back('\n');
  }
  EXPECT_EQ(Crc32(text), 0xc1d6e222u);
}

TEST(VLCLookup, KnownEntries) {
  EXPECT_EQ(kVLCShortTableWide[0], (VLCWideEntry{3, 0, 1}));
  EXPECT_EQ(kVLCShortTableWide[64], (VLCWideEntry{3, 0, -1}));
  // Indices 192 to 223 are 0110 followed by any five bits, so this last one and the first one
  // below must both give the 4-bit end of block.
  EXPECT_EQ(kVLCShortTableWide[223], (VLCWideEntry{4, 96, 127}));
  EXPECT_EQ(kVLCShortTable[192].runAndLength, 0xE4);
  // The index leaves out four leading 1s: these seven bits belong to the 11-bit code 11111001110.
  EXPECT_EQ(kVLCLongTableWide[0b1001110'00], (VLCWideEntry{11, 0, 0}));
  EXPECT_EQ(kVLCLongTable[0b10110111'1].amplitude, -7);
  EXPECT_EQ(kVLCAltShortTable[0b0110'1111], (VLCAltEntry{4, 254, 254, 0}));
  EXPECT_EQ(kVLCAltShortTable[0b1111110'1], (VLCAltEntry{8, 255, 0, 1}));
  EXPECT_EQ(kVLCAltShortTable[0xF0], VLCAltEntry{});
  EXPECT_EQ(kVLCAltLongTable[0b1001111'1], (VLCAltEntry{11, 1, 0, 0}));
  EXPECT_EQ(kVLCAltLongTable[0b10110111], (VLCAltEntry{13, 3, 7, 1}));
}

// What lets the SSE2 encoder rule out every finer step at once.
TEST(EncodeCodes, FloorsNeverRiseAsAmplitudesShrink) {
  const auto floor = [](int run, int amp) { return PairFloor(PairIndex(run, amp)); };
  for (int run = 0; run <= kMaxRun; ++run) {
    for (int amp = 1; amp <= kMaxAmplitude; ++amp) {
      ASSERT_LE(floor(run, amp), kEncodeCodeLengths[PairIndex(run, amp)]);
      ASSERT_LE(floor(run, amp - 1), floor(run, amp));
      for (int before = 0; before < run; ++before) {
        // If an amplitude of 1 shrinks to 0, its pair merges with the next: with run 5 and before
        // 2, two zeros, the 1 and two more zeros become five zeros. The merged pair's floor must
        // not exceed the sum of the two.
        ASSERT_LE(floor(run, amp), floor(before, 1) + floor(run - before - 1, amp));
      }
    }
  }
}

class CodeTable : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(BuildVLCTables(), 0); }
  void TearDown() override { FreeVLCTables(); }
  // Valid only between SetUp and TearDown, which build and free the table behind the global
  // pointer.
  static const VLCCodeTable& Table() { return *g_vlcCodeTable; }

  // The first `count` bits as a number.
  uint32_t Written(int count) const {
    uint32_t bits = 0;
    // Bit 0 of the string ends up as the highest bit of the number, so results compare directly
    // with binary literals.
    for (int i = 0; i < count; ++i) bits = bits << 1 | string_.GetBit(i);
    return bits;
  }

  BitString string_{32};
};

TEST_F(CodeTable, TreeAgreesWithBothLookupsOnEveryWindow) {
  for (uint32_t window = 0; window <= 0xFFFF; ++window) {
    uint8_t bytes[] = {static_cast<uint8_t>(window >> 8), static_cast<uint8_t>(window)};
    int amplitude = 0, run = 0;
    const int length = Table().ReadCode(BitString(bytes, 2), 0, amplitude, run);
    // The tree reports end of block through a special run, while the lookups store it as run 96
    // and amplitude 127, so it is translated before comparing.
    const VLCWideEntry expected = run == kEndOfBlockMark
                                      ? VLCWideEntry{4, 96, 127}
                                      : VLCWideEntry{static_cast<uint8_t>(length), static_cast<uint8_t>(run),
                                                     static_cast<int16_t>(amplitude)};
    ASSERT_EQ(kVLCTables.Find(window), expected) << window;
    ASSERT_EQ(kVLCTablesWide.Find(window), expected) << window;
  }
}

TEST_F(CodeTable, WritersAgreeWithTheEncodersOnEveryPair) {
  for (int run = 0; run <= kMaxRun; ++run) {
    for (int amp = 1; amp <= kMaxAmplitude; ++amp) {
      // Alternating the sign covers both signs in one pass. The encoder's words keep their last
      // bit clear for it, which is why the sign can simply be ORed in below.
      const bool negative = (run + amp) % 2;
      const int length = Table().WriteCode(&string_, 0, negative ? -amp : amp, run, 64);
      ASSERT_EQ(length, kEncodeCodeLengths[PairIndex(run, amp)]);
      ASSERT_EQ(Written(length), kEncodeCodeWords[PairIndex(run, amp)] | negative);
    }
  }
  // A pair without a code of its own is split: 11 bits for the single zero, 9 bits for amplitude
  // 18 after no zeros, then the sign, 21 bits in all.
  EXPECT_EQ(Written(Table().WriteCode(&string_, 0, -18, 1, 64)), 0b11111001110'111101011'1u);
  EXPECT_EQ(Written(Table().WriteCodeByLength(string_, 0, 2, 1, 64)), 0b10101'0u);
  EXPECT_EQ(Written(VLCCodeTable::WriteRunEscape(string_, 0, 9, 64)), 0b1111110'001001u);
  EXPECT_EQ(Written(VLCCodeTable::WriteAmpEscape(string_, 0, -127, 64)), 0b1111111'01111111'1u);
}

TEST_F(CodeTable, WritersRefuseWhatDoesNotFit) {
  EXPECT_EQ(VLCCodeTable::WriteRunEscape(string_, 0, 9, 12), kCodeDoesNotFit);
  // The escape takes 7 + 8 + 1 = 16 bits and would leave 3 of the 19, too few for the 4-bit end of
  // block.
  EXPECT_EQ(VLCCodeTable::WriteAmpEscape(string_, 0, 30, 19), kCodeStrandsBlock);
  EXPECT_EQ(Table().WriteCode(&string_, 0, 5, 0, 3), kCodeDoesNotFit);
  EXPECT_EQ(Table().WriteCode(&string_, 0, 256, 0, 64), kBadCode);
  EXPECT_EQ(Table().WriteCode(&string_, 0, 1, 64, 64), kBadCode);
  EXPECT_EQ(Table().WriteCode(nullptr, 0, 1, 0, 64), kBadCode);
  // A refused write must leave the string alone; the escapes begin with 1s, so even a partial
  // write would show.
  EXPECT_EQ(string_.CountSetBits(), 0);

  // Filling the room exactly is allowed, although no end of block can follow.
  EXPECT_EQ(Table().WriteCode(&string_, 0, 5, 0, 6), 6);
  EXPECT_EQ(Written(6), 0b10110'0u);
  // Six of nine bits would strand three, so the writer puts an end of block there instead and
  // claims all nine bits.
  EXPECT_EQ(Table().WriteCode(&string_, 0, 5, 0, 9), 9);
  EXPECT_EQ(Written(4), 0b0110u);
}

TEST_F(CodeTable, ParsesLinesAndRejectsBadOnes) {
  VLCCodeEntry entry;
  EXPECT_TRUE(Table().GetEntry(&entry, 2));
  EXPECT_EQ(entry, (VLCCodeEntry{{0b0110, 4}, 254, 254, VLCK_EndOfBlock}));
  EXPECT_EQ(ScanCodeLine("254 254 0110 EOB"), entry);
  EXPECT_FALSE(Table().GetEntry(&entry, 95));

  for (const std::string_view line : {"0 1 02 s", "0 1 00 x", "0 1 00", "x 1 00 s"}) {
    // A nonzero answer means failure. The lines have a digit that is not binary, an unknown kind,
    // no kind, and a first field that is not a number.
    EXPECT_TRUE(VLCCodeTable().ParseCodeText({&line, 1})) << line;
  }

  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  std::fputs("-1 0 1111110 run\n", stream);
  std::rewind(stream);
  // The text gives the two numbers in the opposite order to the entry: the leading -1 becomes its
  // third value.
  EXPECT_EQ(ReadCodeLine(stream), (VLCCodeEntry{{0b1111110, 7}, 0, -1, VLCK_RunEscape}));
  EXPECT_EQ(ReadCodeLine(stream), std::nullopt);
  std::fclose(stream);
}

TEST(BitString, WrapsOrOwnsItsBits) {
  uint8_t bytes[] = {0x81, 0x00};
  BitString wrapped(bytes, 2);
  const BitString copy = wrapped;
  EXPECT_TRUE(wrapped.SetBit(true, 9));
  EXPECT_TRUE(wrapped.SetBit(false, 0));
  EXPECT_FALSE(wrapped.SetBit(true, wrapped.GetBitCount()));
  EXPECT_FALSE(wrapped.SetBit(true, -1));
  // Writes go through to the wrapped bytes: clearing bit 0 turns 0x81 into 0x01, and bit 9 is 0x40
  // of the second byte. The copy, taken earlier, must keep the old bits.
  EXPECT_EQ(bytes[0] << 8 | bytes[1], 0x0140);
  EXPECT_TRUE(copy.GetBit(0) && !copy.GetBit(9));
  EXPECT_EQ(copy.CountSetBits(), 2);
}

}  // namespace
}  // namespace da100
