/*
 * Turns a frame into planes of 10-bit codes by the plainest route. Decode walks the 80-byte blocks
 * and picks those that open a video segment; ReadSegment unpacks five macroblocks from each,
 * Locate finds where they belong, and Paint transforms their blocks and writes the samples. The
 * Picture travels along and gathers the counts of spilled blocks and field macroblocks. The code
 * table and the cosine basis are built during static initialization, and kPairsByLength must stay
 * ahead of kCodes because the latter is computed from it.
 */
#include "da100/reference_decoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace da100::reference {
namespace {

// [720 lines][chroma][v][u]
// clang-format off
constexpr int kWeights[2][2][8][8] = {
    {{{128,  16,  17,  18,  18,  19,  42,  44},
      { 16,  17,  18,  18,  19,  38,  43,  45},
      { 17,  18,  19,  19,  40,  41,  45,  48},
      { 18,  18,  19,  40,  41,  42,  46,  49},
      { 18,  19,  40,  41,  42,  43,  48, 101},
      { 19,  38,  41,  42,  43,  44,  98, 104},
      { 42,  43,  45,  46,  48,  98, 109, 116},
      { 44,  45,  48,  49, 101, 104, 116, 123}},
     {{128,  16,  17,  25,  26,  26,  42,  44},
      { 16,  17,  25,  25,  26,  38,  43,  91},
      { 17,  25,  26,  27,  40,  41,  91,  96},
      { 25,  25,  27,  40,  41,  84,  93, 197},
      { 26,  26,  40,  41,  84,  86, 191, 203},
      { 26,  38,  41,  84,  86, 177, 197, 209},
      { 42,  43,  91,  93, 191, 197, 219, 232},
      { 44,  91,  96, 197, 203, 209, 232, 246}}},
    {{{128,  16,  17,  18,  18,  19,  42,  44},
      { 16,  17,  18,  18,  19,  38,  43,  68},
      { 17,  18,  19,  19,  40,  41,  68,  96},
      { 18,  18,  19,  40,  41,  63,  92,  98},
      { 18,  19,  40,  41,  63,  86,  96, 202},
      { 19,  38,  41,  63,  86,  88, 196, 208},
      { 42,  43,  68,  92,  96, 196, 218, 232},
      { 44,  68,  96,  98, 202, 208, 232, 246}},
     {{128,  24,  26,  36,  36,  38,  84,  88},
      { 24,  26,  36,  36,  38,  76,  86, 182},
      { 26,  36,  38,  38,  80,  82, 182, 192},
      { 36,  36,  38,  80,  82, 168, 186, 394},
      { 36,  38,  80,  82, 168, 192, 382, 406},
      { 38,  76,  82, 168, 172, 354, 394, 418},
      { 84,  86, 182, 186, 382, 394, 438, 464},
      { 88, 182, 192, 394, 406, 418, 464, 492}}}};
// clang-format on

constexpr int kSteps[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 18, 20, 22, 24, 28, 52};

// `run` zeros followed by one value. With amplitude 0 that value is itself a zero, so {5, 0} skips
// six coefficients. A run of -1 marks the end of the block.
struct Pair {
  int run;
  int amplitude;
};
constexpr Pair kEndOfBlock{-1, 0};

// The AC code is canonical: its words count up in this order. The two escapes take what is left.
// clang-format off
const std::vector<std::vector<Pair>> kPairsByLength = {
    /* 2 bits */ {{0, 1}},
    /* 3 bits */ {{0, 2}},
    /* 4 bits */ {kEndOfBlock, {1, 1}, {0, 3}, {0, 4}},
    /* 5 bits */ {{2, 1}, {1, 2}, {0, 5}, {0, 6}},
    /* 6 bits */ {{3, 1}, {4, 1}, {0, 7}, {0, 8}},
    /* 7 bits */ {{5, 1}, {6, 1}, {2, 2}, {1, 3}, {1, 4}, {0, 9}, {0, 10}, {0, 11}},
    /* 8 bits */ {{7, 1}, {8, 1}, {9, 1}, {10, 1}, {3, 2}, {4, 2}, {2, 3}, {1, 5},
                  {1, 6}, {1, 7}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 16}, {0, 17}},
    /* 9 bits */ {{11, 1}, {12, 1}, {13, 1}, {14, 1}, {5, 2}, {6, 2}, {3, 3}, {4, 3},
                  {2, 4}, {2, 5}, {1, 8}, {0, 18}, {0, 19}, {0, 20}, {0, 21}, {0, 22}},
    /* 10 bits */ {{5, 3}, {3, 4}, {3, 5}, {2, 6}, {1, 9}, {1, 10}, {1, 11}},
    /* 11 bits */ {{0, 0}, {1, 0}, {6, 3}, {4, 4}, {3, 6}, {1, 12}, {1, 13}, {1, 14}},
    /* 12 bits */ {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 2}, {8, 2},  {9, 2},  {10, 2}, {7, 3},  {8, 3},
                   {4, 5}, {3, 7}, {2, 7}, {2, 8}, {2, 9}, {2, 10}, {2, 11}, {1, 15}, {1, 16}, {1, 17}},
};
// clang-format on

std::string Binary(int value, int length) {
  std::string bits;
  while (length-- > 0) bits += value >> length & 1 ? '1' : '0';
  return bits;
}

int Number(std::string_view bits) {
  int value = 0;
  for (const char bit : bits) value = 2 * value + (bit == '1');
  return value;
}

// A run of bits as a number, behind a leading 1 that tells their count.
constexpr int Marked(int bits, int length) { return 1 << length | bits; }
// Equals 1, the marker alone. Thanks to the marker \"0\" and \"00\" become 2 and 4 and do not
// collide in the table.
constexpr int kNoBits = Marked(0, 0);

// Indexed by marked code; an empty entry means that the bits so far are no whole code. The longest
// code has 15 bits, so with its marker it stays below 1 << 16.
const std::vector<std::optional<Pair>> kCodes = [] {
  std::vector<std::optional<Pair>> codes(1 << 16);
  int word = 0;
  for (int length = 2; const auto& pairs : kPairsByLength) {
    for (const Pair& pair : pairs) codes[Marked(word++, length)] = pair;
    // Going to the next length appends a zero bit. The 2-bit code is 00, the 3-bit one 010, and
    // the 4-bit ones start at 0110. After the last 12-bit code the word is 4032, or 1111110 and
    // five zeros, which is where the run escape begins.
    word *= 2;
    ++length;
  }
  for (int run = 0; run < 64; ++run) codes[Marked(0b1111110 << 6 | run, 13)] = Pair{run, 0};
  for (int amplitude = 1; amplitude < 256; ++amplitude) {
    codes[Marked(0b1111111 << 8 | amplitude, 15)] = Pair{0, amplitude};
  }
  return codes;
}();

struct Block {
  std::array<int, 64> values{};  // in scan order
  int scale = 0;
  // Element 0 is the DC value, which ReadSegment fills in without a code.
  int next = 1;
  bool complete = false;
  int cut = kNoBits;  // the start of a code that found no more room

  // Takes from `bits` as many as the block needs.
  void Read(std::string_view& bits) {
    while (!complete && !bits.empty()) {
      const bool bit = bits.front() == '1';
      bits.remove_prefix(1);
      // A whole code still held in `cut` has a nonzero amplitude, so this bit is its sign. The
      // check comes before the bit is appended because the sign may arrive in a later call, from
      // another block's area.
      if (const auto& code = kCodes.at(cut)) {
        Store(*code, bit ? -1 : 1);
        continue;
      }
      cut = 2 * cut + bit;
      // The end of a block and pure zero runs have no sign bit and are stored at once. For the
      // bits 0, 0, 1, `cut` goes 1, 2, 4, which is {0, 1}, and the last bit makes it -1.
      if (const auto& code = kCodes.at(cut); code && code->amplitude == 0) Store(*code, 0);
    }
  }

  void Store(Pair pair, int sign) {
    cut = kNoBits;
    complete = pair.run == kEndOfBlock.run;
    if (complete) return;
    next += pair.run;
    // A run that leads past element 63 throws here instead of writing outside the block.
    values.at(next++) = sign * pair.amplitude * scale;
  }
};

struct Macroblock {
  std::array<Block, 8> blocks;
  bool fieldDCT = false;

  // Answers the bits that are left over.
  std::string Continue(std::string_view bits) {
    // Blocks draw on the same bits in order. An unfinished block takes them until it completes, so
    // bits are left over only once all eight are complete.
    for (Block& block : blocks) block.Read(bits);
    // The result must own its characters, since ReadSegment assigns it to the very string that
    // `bits` views.
    return std::string(bits);
  }
};

// Codes are read in three passes: each block from its own area, then from what its macroblock has
// to spare, then from what the whole segment has to spare. The order matters, because a cut code
// continues with the first bits that the next pass offers.
std::array<Macroblock, 5> ReadSegment(const uint8_t* segment, int& spilledBlocks) {
  std::array<Macroblock, 5> macroblocks;
  std::string segmentSpare;
  for (Macroblock& macroblock : macroblocks) {
    const int step = kSteps[segment[3] & 15];
    std::string spare;
    // Four bytes, six areas of 10 and two of 8 make 80, so the pointer ends on the next
    // macroblock.
    segment += 4;
    for (int b = 0; b < 8; ++b) {
      std::string area;
      for (int byte = 0; byte < (b < 6 ? 10 : 8); ++byte) area += Binary(*segment++, 8);
      Block& block = macroblock.blocks[b];
      // The DC is a nine-bit two's complement number: 100000001 is 1 - 256 = -255.
      block.values[0] = Number(area.substr(1, 8)) - 256 * (area[0] == '1');
      // Bit 9 of the other blocks is not looked at.
      if (b == 0) macroblock.fieldDCT = area[9] == '1';
      // The two class bits double the step up to three times: step 3 with class 10 gives 12.
      block.scale = step << Number(area.substr(10, 2));
      std::string_view bits = std::string_view(area).substr(12);
      block.Read(bits);
      spare += bits;
      spilledBlocks += !block.complete;
    }
    segmentSpare += macroblock.Continue(spare);
  }
  for (Macroblock& macroblock : macroblocks) segmentSpare = macroblock.Continue(segmentSpare);
  return macroblocks;
}

using Samples = std::array<std::array<double, 8>, 8>;

// Rows are orthonormal: the constant one is scaled by sqrt(1/8), the others by 1/2.
const Samples kBasis = [] {
  Samples basis;
  for (int u = 0; u < 8; ++u) {
    for (int x = 0; x < 8; ++x) {
      basis[u][x] = std::cos((2 * x + 1) * u * std::numbers::pi / 16) * std::sqrt(u ? 0.25 : 0.125);
    }
  }
  return basis;
}();

Samples Transform(const Block& block, const int (&weights)[8][8]) {
  Samples samples{};
  int index = 0;
  for (int diagonal = 0; diagonal < 15; ++diagonal) {
    for (int i = std::max(0, diagonal - 7); i <= std::min(diagonal, 7); ++i) {
      // Diagonals are walked in alternating directions: index 1 is u = 1, v = 0, index 2 is u = 0,
      // v = 1, and index 3 is u = 0, v = 2.
      const int u = diagonal % 2 ? diagonal - i : i;
      const int v = diagonal - u;
      // The DC has no step applied. Its weight of 128 / 8 = 16 and the basis product of 1/8 make
      // each unit worth two codes, so -255 lowers the block by 510.
      const double coefficient = block.values[index++] * weights[v][u] / 8.0;
      if (coefficient == 0) continue;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) samples[y][x] += coefficient * kBasis[v][y] * kBasis[u][x];
      }
    }
  }
  return samples;
}

struct Place {
  int x;
  int y;
};

// The shuffle. `n` counts the macroblocks of channel `c`.
Place Locate(int width, int c, int n) {
  // Both tables go by the position within the segment. `j` takes five different values, which
  // spreads a segment's macroblocks over five column bands.
  const int j = std::array{2, 1, 3, 0, 4}[n % 5];
  const int d = std::array{2, 6, 8, 0, 4}[n % 5];
  const int right = c % 2;
  const int lower = c / 2;
  if (width == 1440) {
    if (n >= 11 * 135) {
      if (c != 0) return {0, 1088};
      // The 135 macroblocks split into 90 of 16 pixels and 45 of 32 pixels, and each group spans
      // 1440.
      const int edge = n % 5 * 27 + n % 135 / 5;  // along the top row, then along the bottom row
      return edge < 90 ? Place{16 * edge, 0} : Place{32 * (edge - 90), 1072};
    }
    const int t = n / 55;
    const int r = (4 * c + n % 55 / 5 + d) % 11;
    // `t` runs over nine columns and three rows. Rows are 32 lines apart because the lower
    // channels fill the 16 lines between.
    return {288 * j + 16 * (t % 9) + 144 * right, 96 * r + 32 * (t / 9) + 16 + 16 * lower};
  }
  const int r = (4 * c + 2 * (n % 25 / 5) + n / 675 + d) % 10;
  const int q = n % 675 / 25;
  if (width == 960) {
    // An odd `r` continues where the even one stops, at 27 of the 54 places in a field six wide
    // and nine high.
    const int k = q + 27 * (r % 2);
    return {192 * j + 16 * (k % 6) + 96 * right, 144 * (r / 2) + 16 * (k / 6)};
  }
  const int x = 288 * j + 16 * (q % 9) + 144 * right;
  const int w = 6 * r + 2 * (q / 9) + lower;
  if (x < 1280) return {x, 64 + 16 * w};
  const int e = x - 1280;  // what lies beyond the right edge goes to the top and the bottom
  if (w < 32) return {160 * (w / 4) + e, 16 * (w % 4)};
  // With w = 33 and e = 16 this gives x = 0 + 16 and y = 1024 + 16 = 1040.
  if (w < 56) return {160 * ((w - 32) / 3) + e, 1024 + 16 * ((w - 32) % 3)};
  return {320 * (w - 56) + 2 * e, 1072};
}

void Paint(const Macroblock& macroblock, Place place, Picture& picture) {
  picture.fieldMacroblocks += macroblock.fieldDCT;
  for (int b = 0; b < 8; ++b) {
    const bool chroma = b >= 4;
    const int half = chroma ? b % 2 : b / 2;
    const int pitch = picture.width >> chroma;
    int left = chroma ? place.x / 2 : place.x + 8 * (b % 2);
    int top = place.y;
    if (place.y == 1072) {
      // Only eight lines remain below 1072, so the second half of the macroblock goes beside the
      // first instead of under it.
      left += half * (16 >> chroma);
    } else {
      top += half * (macroblock.fieldDCT ? 1 : 8);
    }
    const Samples samples = Transform(macroblock.blocks[b], kWeights[picture.lines == 720][chroma]);
    // Blocks 4 and 5 are Cr and blocks 6 and 7 are Cb, the reverse of the order of the planes.
    std::vector<double>& plane = picture.planes[b < 4 ? 0 : b < 6 ? 2 : 1];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // In a field macroblock the lines of a block are two apart, and the other half fills those
        // between.
        plane.at((top + (y << macroblock.fieldDCT)) * pitch + left + x) =
            std::clamp(512 + samples[y][x], 0.0, 1023.0);
      }
    }
  }
}

}  // namespace

Picture Decode(const uint8_t* frame) {
  const bool fiftyHertz = frame[3] & 0x80;
  const bool progressive = (frame[451] & 0x1F) == 0x18;
  Picture picture;
  picture.width = progressive ? 960 : fiftyHertz ? 1440 : 1280;
  picture.lines = progressive ? 720 : 1080;
  // A sample that no macroblock covers stays NaN and cannot pass for a picture value.
  for (int p = 0; p < 3; ++p) picture.planes[p].assign(picture.width * picture.lines / (p ? 2 : 1), NAN);

  // Counts channels, sequences and 150 blocks a sequence. A 1080-line frame at 60 Hz has 4 * 10 *
  // 150 = 6000 blocks, so `frame` must hold 480000 bytes.
  const int blocks = (progressive ? 2 : 4) * (fiftyHertz ? 12 : 10) * 150;
  for (const uint8_t* block = frame; block < frame + 80 * blocks; block += 80) {
    const int sequence = block[1] >> 4;
    const int channel = (block[1] & 8 ? 1 : 0) + (block[1] & 4 ? 0 : 2);
    const bool opensSegment = block[0] >> 5 == 4 && block[2] % 5 == 0;
    // Sequences from 10 on hold no picture in a 720-line frame, and Locate has no places for them.
    if (!opensSegment || (progressive && sequence >= 10)) continue;
    // A sequence holds 135 macroblocks, so block 10 of sequence 2 is macroblock 280.
    int n = 135 * sequence + block[2];
    for (const Macroblock& macroblock : ReadSegment(block, picture.spilledBlocks)) {
      const Place place = Locate(picture.width, channel, n++);
      if (place.y < picture.lines) Paint(macroblock, place, picture);
    }
  }
  return picture;
}

}  // namespace da100::reference
