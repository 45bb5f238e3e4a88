// The interface of the inverse transforms: a macroblock's coefficients in, its samples out.
#pragma once

#include <cstdint>

#include "dct/dct_params.h"
#include "platform/stage_status.h"

namespace da100 {

enum BlockType : uint8_t {
  kBlockSkipped = 0,  // at reduced resolution, a block of the field that is not shown
  kBlockLuma = 1,
  kBlockCb = 2,
  kBlockCr = 3,
};

// Where a macroblock lies and how it was coded.
struct IDCTLayoutInfo {
  bool bottomRow = false;   // one of the 32 x 8 macroblocks that end a 1080-line picture
  uint32_t byteOffset = 0;  // of its top-left sample in the luma plane; for planar output only
  bool fieldDCT = false;
};

class CInverseDCT {
 public:
  virtual ~CInverseDCT() = default;

  StageStatus Init(const DCTInitParams* params) {
    params_ = *params;
    Prepare();
    ready_ = true;
    return kStageOk;
  }

  // Transforms `blocks` blocks of 64 coefficients, with a BlockType for each block of a macroblock.
  //
  // With `directPlanes`, `dst` is the Y' plane, which the Cb and the Cr plane follow: 16-bit samples 0..1023
  // at full resolution, bytes at half and quarter resolution. Otherwise each block's samples, times 16, go to
  // its own 64 words of `dst`, which may be `coeffs`.
  virtual StageStatus Transform(const int16_t* /*coeffs*/, void* /*dst*/, uint16_t /*blocks*/,
                                const uint8_t* /*blockTypes*/, const IDCTLayoutInfo* /*layout*/) {
    return kStageRefused;
  }

 protected:
  // Derives from `params_` whatever stays the same for a whole frame.
  virtual void Prepare() {}

  StageStatus CheckCall(const int16_t* coeffs, const void* dst) const {
    if (!ready_) return kStageNotReady;
    return coeffs && dst ? kStageOk : kStageNullArgument;
  }

  DCTInitParams params_;

 private:
  bool ready_ = false;
};

}  // namespace da100
