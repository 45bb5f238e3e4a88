#include "da100/bitstream/layout/macroblock_positions.h"

namespace da100 {
namespace {

constexpr int kSide = 16;  // of a macroblock
constexpr int kBottomRowWidth = 32;

// The picture is a grid of super blocks, five wide, each with 27 macroblocks of a channel.
struct SuperBlockPlace {
  int column;
  int row;
  int index;  // 0 to 26, within the super block
};

// The five macroblocks of a segment come from different columns and rows of that grid.
constexpr std::array<int, kMacroblocksPerSegment> kSuperBlockColumn = {2, 1, 3, 0, 4};
constexpr std::array<int, kMacroblocksPerSegment> kSuperBlockRowOffset = {2, 6, 8, 0, 4};

// `segment` counts through the whole channel, and `member` is 0 to 4.
constexpr SuperBlockPlace PlaceInTenRows(int channel, int segment, int member) {
  const int row = 4 * channel + 2 * (segment % 5) + segment / 135 + kSuperBlockRowOffset[member];
  return {kSuperBlockColumn[member], row % 10, segment % 135 / 5};
}

constexpr SuperBlockPlace PlaceInElevenRows(int channel, int segment, int member) {
  const int row = 4 * channel + segment % 11 + kSuperBlockRowOffset[member];
  return {kSuperBlockColumn[member], row % 11, segment / 11};
}

constexpr MacroblockPosition At(int x, int y) { return {static_cast<uint16_t>(x), static_cast<uint16_t>(y)}; }

constexpr MacroblockPosition InBottomRow(int index) {
  MacroblockPosition position = At(kBottomRowWidth * index, kBottomRowY);
  position.bottomRow = true;
  return position;
}

// Super blocks are six macroblocks wide and four and a half high, so two rows of them share a line.
constexpr MacroblockPosition Position720(int channel, int segment, int member) {
  const auto [column, row, index] = PlaceInTenRows(channel, segment, member);
  const int inRowPair = row % 2 * 27 + index;
  return At(kSide * (12 * column + 6 * (channel % 2) + inRowPair % 6),
            kSide * (9 * (row / 2) + inRowPair / 6) + 720 * (channel / 2));
}

// At 1080 lines a super block is nine macroblocks by three. Odd channels lie to the right of even ones,
// and the lines of channels 2 and 3 between those of 0 and 1. In macroblocks:
struct Cell {
  int column;
  int row;
};

constexpr Cell Cell1080(int channel, const SuperBlockPlace& place) {
  return {18 * place.column + 9 * (channel % 2) + place.index % 9,
          6 * place.row + 2 * (place.index / 9) + channel / 2};
}

// The grid is 90 macroblocks wide and the picture 80. The 60 strips of ten that are left over fill four rows
// above the grid, three below it, and the bottom row.
constexpr MacroblockPosition Position2401(int channel, int segment, int member) {
  const auto [column, row] = Cell1080(channel, PlaceInTenRows(channel, segment, member));
  if (column < 80) return At(kSide * column, kSide * (row + 4));

  const int inStrip = column - 80;
  if (row < 32) return At(kSide * (10 * (row / 4) + inStrip), kSide * (row % 4));
  if (row < 56) return At(kSide * (10 * ((row - 32) / 3) + inStrip), kSide * (64 + (row - 32) % 3));
  MacroblockPosition position = InBottomRow(10 * (row - 56) + inStrip);
  position.rowOf8 = true;
  return position;
}

// Eleven sequences fill the grid. The twelfth of channel 0 has the row above it and the bottom row.
constexpr MacroblockPosition Position2400(int channel, int segment, int member) {
  constexpr int kGridSegments = 11 * kSegmentsPerSequence;
  if (segment < kGridSegments) {
    const auto [column, row] = Cell1080(channel, PlaceInElevenRows(channel, segment, member));
    return At(kSide * column, kSide * (row + 1));
  }
  if (channel != 0) return At(0, kSpareSlotY);
  const int index = member * kSegmentsPerSequence + segment - kGridSegments;
  return index < 90 ? At(kSide * index, 0) : InBottomRow(index - 90);
}

template <int kSequences, auto Position>
constexpr MacroblockPositionTable<kSequences> MakeTable() {
  MacroblockPositionTable<kSequences> table;
  auto entry = table.begin();
  for (int channel = 0; channel < 4; ++channel) {
    for (int segment = 0; segment < kSequences / 4 * kSegmentsPerSequence; ++segment) {
      for (int member = 0; member < kMacroblocksPerSegment; ++member) {
        *entry++ = Position(channel, segment, member);
      }
    }
  }
  return table;
}

}  // namespace

constexpr MacroblockPositionTable<48> kMacroblockPositions2400 = MakeTable<48, Position2400>();
constexpr MacroblockPositionTable<40> kMacroblockPositions2401 = MakeTable<40, Position2401>();
constexpr MacroblockPositionTable<40> kMacroblockPositions720 = MakeTable<40, Position720>();

}  // namespace da100
