// The inverse transform of 10-bit video to half or quarter resolution, in plain integer code.
#pragma once

#include "dct/inverse/coefficient_input.h"
#include "dct/inverse/reduced/reduced_passes.h"
#include "dct/inverse_dct.h"

namespace da100 {

class CBaseIDCT_10Bit_Half_QuartRes_IEEE : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;

 protected:
  void Prepare() override { PrepareFor(kNaturalOrder); }
  void PrepareFor(const CoefficientOrder& weightOrder);

  CoefficientInput input_;

 private:
  HalfBlock TransformBlock(const int16_t* block, uint8_t blockType) const;

  // Cuts a weighted coefficient to 16 bits.
  virtual int16_t Narrow(Exact weighted) const { return Low16(weighted); }
};

}  // namespace da100
