// The inverse transform to 10-bit samples at full resolution, in SSE2. It drops the three low bits of each
// weighted coefficient, so its samples are not quite those of the plain class.
#pragma once

#include "dct/inverse/coefficient_input.h"
#include "dct/inverse/column_weights.h"
#include "dct/inverse/full/narrow_inverse.h"
#include "dct/inverse_dct.h"

namespace da100 {

class COptIDCT_10Bit_FullRes_IEEE final : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;

 private:
  void Prepare() override;
  bool StartBlock(const int16_t* block, const ColumnWeights& weights, NarrowBlock& narrow) const;

  CoefficientInput input_;
  ColumnWeights luma_;
  ColumnWeights chroma_;
};

}  // namespace da100
