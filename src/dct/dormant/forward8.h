// The forward transforms of 8-bit samples, each with two kernels. The engine does not use them.
#pragma once

#include "dct/forward_dct.h"
#include "dct/scan_order.h"

namespace da100 {

class ForwardDCT8Bit : public CForwardDCT {
 public:
  static constexpr int32_t kRotationMode = 1;  // every other mode chooses LeeKernel

  // Answers kStageOk even when it could do nothing.
  StageStatus Transform(const int16_t* src, int16_t* dst, uint16_t rows, void* reserved1,
                        void* reserved2) final;
  StageStatus SetMode(int32_t mode) final;

 protected:
  struct Quantizers {
    const uint8_t* blockTypes;   // of the blocks of a row
    const float* const* tables;  // two of 64 divisors in scan order: for luma, and for all other blocks
  };

 private:
  // The coefficients of block number `column` of a row.
  virtual Block<int16_t> LeeKernel(const int16_t* samples, size_t column,
                                   const Quantizers& quantizers) const = 0;
  virtual Block<int16_t> RotationKernel(const int16_t* samples) const = 0;

  bool rotations_ = false;
};

// Without `zigZagOutput` LeeKernel puts coefficient (u, v) at 8u + BitReverse3(v), and RotationKernel keeps
// the natural order.
class CBaseFDCT_8Bit_FullRes_IEEE final : public ForwardDCT8Bit {
  Block<int16_t> LeeKernel(const int16_t* samples, size_t, const Quantizers&) const override;
  Block<int16_t> RotationKernel(const int16_t* samples) const override;
};

// Always in scan order. Without `zigZagOutput` LeeKernel also divides by the quantisers, if Transform's last
// two arguments give them.
class COptFDCT_8Bit_FullRes_IEEE final : public ForwardDCT8Bit {
  Block<int16_t> LeeKernel(const int16_t* samples, size_t column,
                           const Quantizers& quantizers) const override;
  Block<int16_t> RotationKernel(const int16_t* samples) const override;
};

}  // namespace da100
