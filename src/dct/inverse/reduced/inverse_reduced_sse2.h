// The inverse transform of 10-bit video to half or quarter resolution, in SSE2. Its samples are those of the
// plain class, except that weighted coefficients saturate and quarter-resolution luma is averaged in 8 bits.
#pragma once

#include "dct/inverse/column_weights.h"
#include "dct/inverse/reduced/block_batch.h"
#include "dct/inverse/reduced/inverse_reduced.h"

namespace da100 {

// Leaves the output modes that the engine does not use to the scalar code of its base.
class COptIDCT_10Bit_Half_QuartRes_IEEE final : public CBaseIDCT_10Bit_Half_QuartRes_IEEE {
 public:
  StageStatus Transform(const int16_t* coeffs, void* dst, uint16_t blocks, const uint8_t* blockTypes,
                        const IDCTLayoutInfo* layout) override;

 private:
  void Prepare() override;
  int16_t Narrow(Exact weighted) const override { return Saturate16(weighted); }

  void TransformLuma(const int16_t* macroblock, BlockBatch& batch) const;
  // False if the contrast is too high.
  bool TransformChromaNarrow(const int16_t* macroblock, BlockBatch& batch) const;
  void TransformChromaWide(const int16_t* macroblock, BlockBatch& batch) const;

  ColumnWeights luma_;
  ColumnWeights chroma_;
};

}  // namespace da100
