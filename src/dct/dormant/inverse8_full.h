// The inverse transforms of 8-bit video at full resolution. The engine does not use them.
#pragma once

#include "dct/inverse_dct.h"

namespace da100 {

class CBaseIDCT_8Bit_FullRes_IEEE final : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;

 private:
  void Prepare() override;
};

// Portable code with the arithmetic of 16-bit lanes: sums wrap and products saturate. Without `clampShift` it
// takes its coefficients already multiplied by 16.
class COptIDCT_8Bit_FullRes_IEEE final : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;
};

}  // namespace da100
