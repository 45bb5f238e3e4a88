// The inverse transform to 10-bit samples at full resolution, in plain integer code.
#pragma once

#include "dct/inverse/coefficient_input.h"
#include "dct/inverse_dct.h"

namespace da100 {

class CBaseIDCT_10Bit_FullRes_IEEE final : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;

 private:
  void Prepare() override { input_ = CoefficientInput(params_, kNaturalOrder); }

  CoefficientInput input_;
};

}  // namespace da100
