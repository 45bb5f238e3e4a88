// The interface of the forward transforms: blocks of signed samples in, their coefficients out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dct/dct_params.h"
#include "platform/stage_status.h"

namespace da100 {

class CForwardDCT {
 public:
  virtual ~CForwardDCT() = default;

  StageStatus Init(const DCTInitParams* params) {
    zigZagOutput_ = params->zigZagOutput;
    blocksPerRow_ = params->blocksPerRow;
    ready_ = true;
    return kStageOk;
  }

  // Transforms `rows` x `blocksPerRow` consecutive blocks of 64 samples; `dst` may be `src`. The 10-bit
  // classes take samples in -512..511 and give 8 times the orthonormal DCT in natural order or, with
  // `zigZagOutput`, the orthonormal DCT in scan order.
  virtual StageStatus Transform(const int16_t* /*src*/, int16_t* /*dst*/, uint16_t /*rows*/,
                                void* /*reserved1*/, void* /*reserved2*/) {
    return kStageOk;
  }

  // Chooses between the kernels of a class that has several.
  virtual StageStatus SetMode(int32_t mode) = 0;

 protected:
  StageStatus CheckCall(const int16_t* src, const int16_t* dst) const {
    if (!ready_) return kStageNotReady;
    return src && dst ? kStageOk : kStageNullArgument;
  }

  size_t BlockCount(uint16_t rows) const { return blocksPerRow_ > 0 ? size_t{rows} * blocksPerRow_ : 0; }

  bool zigZagOutput_ = true;
  int32_t blocksPerRow_ = 0;

 private:
  bool ready_ = false;
};

}  // namespace da100
