// Where the blocks of a macroblock go in the Y', Cb and Cr planes. Every distance is in samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dct/dct_params.h"
#include "dct/inverse_dct.h"
#include "dct/scan_order.h"

namespace da100 {

// The planes, which follow one another, and the size that a block has in them.
struct PlaneGeometry {
  static PlaneGeometry Full(const DCTInitParams& params) {
    return {params.width, params.lines, kBlockSide, kBlockSide, kBlockSide, true};
  }

  size_t width;  // of the luma plane, and its pitch
  size_t lines;
  size_t blockWidth;
  size_t frameRows;  // of a frame-DCT block
  size_t fieldRows;  // of a field-DCT block
  bool bothFields;   // interleaved; otherwise the blocks of either field take the same place
};

struct BlockPlace {
  size_t Row(int y, int rows) const { return start + y * step + (2 * y < rows ? 0 : fold); }

  size_t start;
  size_t step;
  size_t fold;  // moves the second half of the rows; may be negative, modulo 2^64
};

// A macroblock has two parts, each of two luma blocks and a block of either chroma component. They are its
// upper and lower half, its left and right half in the bottom row, or its two fields.
class MacroblockPlacement {
 public:
  MacroblockPlacement(const PlaneGeometry& planes, size_t lumaOffset, const IDCTLayoutInfo& layout)
      : planes_(planes), lumaOffset_(lumaOffset), bottomRow_(layout.bottomRow), fieldDCT_(layout.fieldDCT) {}

  // `slot` is the block's place in the macroblock's order, and decides where it starts; its type decides the
  // pitch of its rows.
  BlockPlace Place(int slot, uint8_t blockType) const {
    const bool luma = blockType == kBlockLuma;
    const size_t step = fieldDCT_ && planes_.bothFields ? 2 * Pitch(luma) : Pitch(luma);
    // A field of the bottom row is half as high as its blocks: their lower halves lie to the right.
    const size_t fold = fieldDCT_ && bottomRow_ ? PartWidth(luma) - planes_.fieldRows / 2 * step : 0;
    return {Start(slot), step, fold};
  }

 private:
  size_t Pitch(bool luma) const { return luma ? planes_.width : planes_.width / 2; }
  size_t PartWidth(bool luma) const { return luma ? 2 * planes_.blockWidth : planes_.blockWidth; }

  size_t SecondPart(bool luma) const {
    if (fieldDCT_) return planes_.bothFields ? Pitch(luma) : 0;
    return bottomRow_ ? PartWidth(luma) : planes_.frameRows * Pitch(luma);
  }

  size_t Start(int slot) const {
    if (slot < kFirstCrBlock) {
      return lumaOffset_ + slot % 2 * planes_.blockWidth + slot / 2 * SecondPart(true);
    }
    const size_t planeStart = (Pitch(true) + (slot < kFirstCbBlock ? Pitch(false) : 0)) * planes_.lines;
    return planeStart + lumaOffset_ / 2 + slot % 2 * SecondPart(false);
  }

  PlaneGeometry planes_;
  size_t lumaOffset_;
  bool bottomRow_;
  bool fieldDCT_;
};

}  // namespace da100
