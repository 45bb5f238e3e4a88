// Where an inverse transform finds each coefficient of a block, and what it multiplies it by.
#pragma once

#include <cstdint>

#include "dct/dct_params.h"
#include "dct/fixed_point.h"
#include "dct/inverse_dct.h"
#include "dct/scan_order.h"

namespace da100 {

// Makes every input mode a weighted one. Weighted coefficients are at 8 times the orthonormal scale; an
// unknown mode weights them all by 0.
class CoefficientInput {
 public:
  CoefficientInput() = default;

  // `weightOrder` is that of the two tables in `params`.
  CoefficientInput(const DCTInitParams& params, const CoefficientOrder& weightOrder);

  // In natural order.
  const Block<uint16_t>& Weights(uint8_t blockType) const {
    return blockType == kBlockLuma ? luma_ : chroma_;
  }
  Block<Exact> Weigh(const int16_t* block, uint8_t blockType) const;

  // The block itself if it is in scan order, else a copy in `scratch` that is.
  const int16_t* InScanOrder(const int16_t* block, Block<int16_t>& scratch) const {
    if (scanned_) [[likely]]
      return block;
    scratch = ToOrder(kZigZagScan, FromOrder(*order_, block));
    return scratch.data();
  }

 private:
  const CoefficientOrder* order_ = &kZigZagScan;
  bool scanned_ = true;
  Block<uint16_t> luma_{};
  Block<uint16_t> chroma_{};
};

}  // namespace da100
