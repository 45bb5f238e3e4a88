/*
 * Computes blocks one at a time in scalar integers, with two passes of the shared butterfly.
 * Transform checks the call, then looks up each block's type, weighs the block into natural order,
 * runs its rows and then its columns, and converts each sample while storing it. No block's
 * samples depend on another's.
 */
#include "dct/inverse/full/inverse_full.h"

#include <algorithm>

#include "dct/inverse/full/full_output.h"
#include "dct/inverse/full/full_passes.h"

namespace da100 {
namespace {

// Weighted coefficients to signed samples, not yet clamped.
Block<Exact> TransformBlock(const Block<Exact>& weighted) {
  Block<Exact> rows;
  for (int v = 0; v < kBlockSide; ++v) {
    Line<Exact> row = RowOf(weighted, v);
    // Doubling turns 8 times the orthonormal coefficient into the 16 times that the row pass
    // takes. Both directions are prescaled here, so the column pass does none.
    for (int u = 0; u < kBlockSide; ++u) row[u] = MulRound15(2 * row[u], PrescaleFactor(u, v));
    const auto sums = LeeInverse8<Exact>(
        row, kRoundedFactors, [](Exact x, RoundedFactor factor) { return MulRound15(x, factor.value); });
    for (int x = 0; x < kBlockSide; ++x) rows[kBlockSide * v + x] = RoundShift(sums[x], 1);
  }

  Block<Exact> samples;
  for (int x = 0; x < kBlockSide; ++x) {
    const auto sums = LeeInverse8<Exact>(
        ColumnOf(rows, x), kRoundedFactors,
        [](Exact x, RoundedFactor factor) { return MulRound15(ColumnPassOperand(x, factor), factor.value); });
    for (int y = 0; y < kBlockSide; ++y) {
      samples[kBlockSide * y + x] = (sums[y] + LineRounding(y)) >> kColumnPassShift;
    }
  }
  return samples;
}

int16_t OutputValue(Exact sample, const DCTInitParams& params) {
  // Signed output gets neither mid level nor clamp.
  if (params.outputMode != DCTOutputMode::kSamples) return Low16(sample);
  const Exact clamped = std::clamp<Exact>(sample + kMidSample, 0, kMaxSample);
  return Low16(params.directPlanes ? clamped : clamped << kBlockOutputShift);
}

}  // namespace

StageStatus CBaseIDCT_10Bit_FullRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                    const uint8_t* blockTypes, const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;

  for (int k = 0; k < blocks; ++k) {
    const uint8_t type = blockTypes[k % kBlocksPerMacroblock];
    const Block<Exact> samples = TransformBlock(input_.Weigh(coeffs + k * kBlockSize, type));
    StoreFullBlock(samples, dst, PlaceFullBlock(params_, layout, k, type),
                   [this](Exact sample) { return OutputValue(sample, params_); });
  }
  return kStageOk;
}

}  // namespace da100
