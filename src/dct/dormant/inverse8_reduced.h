// The inverse transforms of 8-bit video to half or quarter resolution. The engine does not use them.
#pragma once

#include "dct/inverse_dct.h"

namespace da100 {

class CBaseIDCT_8Bit_Half_QuartRes_IEEE final : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;
};

// Portable code with the arithmetic of 16-bit lanes: every sum wraps, and no product is rounded.
class COptIDCT_8Bit_Half_QuartRes_IEEE final : public CInverseDCT {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;
};

}  // namespace da100
