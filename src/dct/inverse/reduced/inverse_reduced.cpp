/*
 * Runs the blocks one at a time: TransformBlock weighs a block and transforms it to half width,
 * and the output mode and directPlanes then choose how the shown lines are stored. Init must come
 * first, because it calls Prepare, which sets up the weights that TransformBlock uses. Until then
 * CheckCall makes Transform return early.
 */
#include "dct/inverse/reduced/inverse_reduced.h"

#include <algorithm>

#include "dct/inverse/reduced/reduced_output.h"

namespace da100 {
namespace {

void StoreSigned(const HalfBlock& block, const ReducedLines& lines, int16_t* dst) {
  constexpr int kLimit = 255;
  // With one field the four shown lines go to their own rows, such as 1, 3, 5 and 7 for the second
  // field, and the rows between keep what dst held.
  for (int n = 0; n < (lines.oneField ? kHalfSide : kBlockSide); ++n) {
    StoreDoubledLine(block, lines.Source(n), dst,
                     [](int sample) { return std::clamp(sample - kMidSample, -kLimit, +kLimit); });
  }
}

}  // namespace

void CBaseIDCT_10Bit_Half_QuartRes_IEEE::PrepareFor(const CoefficientOrder& weightOrder) {
  input_ = CoefficientInput(params_, weightOrder);
  if (params_.directPlanes) params_.fieldSelect = true;  // the planes have room for one field
}

HalfBlock CBaseIDCT_10Bit_Half_QuartRes_IEEE::TransformBlock(const int16_t* block, uint8_t blockType) const {
  Block<int16_t> weighted;
  // Narrow is virtual: here it keeps the low 16 bits, while the SSE2 class saturates, so that its
  // fallback to this code treats overflow as its vector path does.
  std::ranges::transform(input_.Weigh(block, blockType), weighted.begin(),
                         [this](Exact x) { return Narrow(x); });
  return TransformToHalfWidth(weighted, blockType == kBlockLuma);
}

StageStatus CBaseIDCT_10Bit_Half_QuartRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                          const uint8_t* blockTypes,
                                                          const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;

  const ReducedLines lines = ReducedLines::Of(params_, layout->fieldDCT);
  const MacroblockPlacement placement(ReducedPlanes(params_), layout->byteOffset, *layout);
  for (int k = 0; k < blocks; ++k) {
    const int slot = k % kBlocksPerMacroblock;
    const uint8_t type = blockTypes[slot];
    // A skipped block leaves its part of dst untouched.
    if (type == kBlockSkipped) continue;

    const HalfBlock block = TransformBlock(coeffs + k * kBlockSize, type);
    const bool luma = type == kBlockLuma;
    if (params_.outputMode != DCTOutputMode::kSamples) {
      if (!params_.directPlanes) StoreSigned(block, lines, static_cast<int16_t*>(dst) + k * kBlockSize);
    } else if (params_.directPlanes) {
      PlaceReducedBlock(block, luma, lines, static_cast<uint8_t*>(dst), placement.Place(slot, type));
    } else {
      PackReducedBlock(block, luma, lines, static_cast<int16_t*>(dst) + k * kBlockSize);
    }
  }
  return kStageOk;
}

}  // namespace da100
