// The forward transform of 10-bit samples, in plain integer code and in SSE2. The two give the same
// coefficients.
#pragma once

#include "dct/forward_dct.h"

namespace da100 {

class ForwardDCT10Bit : public CForwardDCT {
 public:
  StageStatus Transform(const int16_t* src, int16_t* dst, uint16_t rows, void*, void*) final;
  StageStatus SetMode(int32_t) final { return kStageOk; }

 protected:
  static constexpr int kNaturalOrderShift = 3;

 private:
  // To natural order, at 8 times the orthonormal scale.
  virtual void TransformBlocks(const int16_t* src, int16_t* dst, size_t blocks) const = 0;
};

class CBaseFDCT_10Bit_FullRes_IEEE final : public ForwardDCT10Bit {
  void TransformBlocks(const int16_t* src, int16_t* dst, size_t blocks) const override;
};

class COptFDCT_10Bit_FullRes_IEEE final : public ForwardDCT10Bit {
  void TransformBlocks(const int16_t* src, int16_t* dst, size_t blocks) const override;
};

}  // namespace da100
