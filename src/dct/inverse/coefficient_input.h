// Where an inverse transform finds each coefficient of a block, and what it multiplies it by.
#pragma once

#include <cstdint>

#include "dct/dct_params.h"
#include "dct/fixed_point.h"
#include "dct/inverse_dct.h"
#include "dct/scan_order.h"

namespace da100 {

constexpr int kWeightShift = 3;  // a weighted coefficient is 8 times the orthonormal one

// Makes every input mode a weighted one. An unknown mode weights every coefficient by 0.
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
    return scanned_ ? block : Rescan(block, scratch);
  }

 private:
  [[gnu::cold]] const int16_t* Rescan(const int16_t* block, Block<int16_t>& scratch) const;

  const CoefficientOrder* order_ = &kZigZagScan;
  bool scanned_ = true;
  Block<uint16_t> luma_{};
  Block<uint16_t> chroma_{};
};

}  // namespace da100
