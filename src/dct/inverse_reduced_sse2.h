// The inverse transform of 10-bit video to half or quarter resolution, in SSE2. Its samples are those of the
// plain class, except that weighted coefficients saturate and quarter-resolution luma is averaged in 8 bits.
#pragma once

#include "dct/column_input.h"
#include "dct/inverse_reduced.h"

namespace da100 {

// Leaves the modes that the engine does not use, and chroma of extreme contrast, to the scalar code of its
// base.
class COptIDCT_10Bit_Half_QuartRes_IEEE final : public CBaseIDCT_10Bit_Half_QuartRes_IEEE {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;

 private:
  void Prepare() override;
  int16_t Narrow(Exact weighted) const override { return Saturate16(weighted); }

  // Four samples fill half a vector, so blocks go in twos. These give the eight lines of both, side by side
  // and clamped.
  Line<Lanes16> TransformLuma(const int16_t* left, const int16_t* right) const;
  Line<Lanes16> TransformChroma(const int16_t* left, const int16_t* right) const;
  Line<Lanes16> TransformChromaWide(const int16_t* left, const int16_t* right) const;

  Line<Lanes16> lumaWeights_{};
  NarrowWeights chromaWeights_;
};

}  // namespace da100
