// What a compressed video segment holds.
//
// Each of its five DIF blocks gives the eight blocks of one macroblock an area of their own. A block is a
// string of bits: a header, the AC codes in scan order, and the end-of-block code. What does not fit its
// own area (pass 1) spills into the space left free in its macroblock (pass 2), and then into that of the
// whole segment (pass 3). Bits run from the most significant down.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/layout/frame_layout.h"
#include "dct/scan_order.h"

namespace da100 {

inline constexpr int kBlocksPerSegment = kMacroblocksPerSegment * kBlocksPerMacroblock;
inline constexpr int kCoefficientsPerMacroblock = kBlocksPerMacroblock * kBlockSize;
inline constexpr int kCoefficientsPerSegment = kBlocksPerSegment * kBlockSize;

// The byte after a DIF block's ID has the macroblock's quantisation number in its low four bits.
inline constexpr int kQNOByte = 3;
inline constexpr std::array<int16_t, 16> kQuantStepByQNO = {0, 1,  2,  3,  4,  5,  6,  7,
                                                            8, 16, 18, 20, 22, 24, 28, 52};

constexpr int QuantStep(const uint8_t* segment, int macroblock) {
  return kQuantStepByQNO[segment[macroblock * kDIFBlockBytes + kQNOByte] % kQuantStepByQNO.size()];
}

// The areas of a DIF block, counted from kQNOByte.
inline constexpr std::array<uint8_t, kBlocksPerMacroblock> kBlockStartByte = {1, 11, 21, 31, 41, 51, 61, 69};
inline constexpr std::array<uint8_t, kBlocksPerMacroblock> kBlockAreaBits = {80, 80, 80, 80, 80, 80, 64, 64};

// The area of a segment's block 0 to 39.
constexpr int AreaOffset(int block) {
  return block / kBlocksPerMacroblock * kDIFBlockBytes + kQNOByte +
         kBlockStartByte[block % kBlocksPerMacroblock];
}
constexpr int AreaBits(int block) { return kBlockAreaBits[block % kBlocksPerMacroblock]; }

struct BlockHeader {
  static constexpr int kBits = 12;
  static constexpr int kMinDC = -256;
  static constexpr int kMaxDC = 255;
  static constexpr int kMaxClass = 3;

  int dc;
  bool mode;       // in block 0, the macroblock uses the field DCT; no reader heeds the others
  int blockClass;  // scales the AC amplitudes by 2^class

  static constexpr BlockHeader Read(const uint8_t* area) {
    return {static_cast<int8_t>(area[0]) * 2 + (area[1] >> 7), (area[1] & 0x40) != 0, area[1] >> 4 & 3};
  }
  constexpr uint32_t Bits() const { return (dc & 0x1FF) << 3 | mode << 2 | blockClass; }
};

// What the areas of a segment leave for AC and end-of-block codes.
inline constexpr int kSegmentBudgetBits = 2560;

}  // namespace da100
