/*
 * Turns blocks of 8-bit video coefficients into full-size blocks of samples or signed values, once
 * in plain arithmetic and once in that of 16-bit lanes. Either way a block is read into natural
 * order, prescaled, taken through rows and then columns by RunPasses, and rounded to its output
 * form as StoreFullBlock writes it. The two differ in how they read, prescale, multiply and round,
 * and in where they put chroma blocks. Only the lane version skips blocks and heeds the options
 * for zigzag input, clamping and mismatch control.
 */
#include "dct/dormant/inverse8_full.h"

#include <algorithm>
#include <cstdlib>

#include "dct/dormant/inverse8_common.h"
#include "dct/inverse/full/full_output.h"
#include "dct/inverse/full/full_passes.h"

namespace da100 {
namespace {

// Both passes, on prescaled coefficients. Odd lines come out one less, so that they round half-way values
// down.
Block<int> RunPasses(const Block<int16_t>& prescaled, int16_t multiply(Exact, RoundedFactor)) {
  Block<int16_t> rows;
  for (int v = 0; v < kBlockSide; ++v) {
    const auto sums = LeeInverse8<int16_t>(RowOf(prescaled, v), kRoundedFactors, multiply);
    for (int x = 0; x < kBlockSide; ++x) rows[kBlockSide * v + x] = Low16(sums[x]);
  }
  Block<int> result;
  for (int x = 0; x < kBlockSide; ++x) {
    const auto sums = LeeInverse8<int16_t>(ColumnOf(rows, x), kRoundedFactors, multiply);
    // A sum of 32 rounds to 1 on an even line but to 0 on an odd one, where it has become 31.
    for (int y = 0; y < kBlockSide; ++y) result[kBlockSide * y + x] = sums[y] - y % 2;
  }
  return result;
}

int16_t InContainer(int sample, const DCTInitParams& params) {
  // Planes take 255 as 1020, block output takes it as 16320.
  return Low16(sample << (kTo10BitShift + (params.directPlanes ? 0 : kBlockOutputShift)));
}

// ---- The plain class ----

Block<int> TransformPlain(const Block<Exact>& coeffs) {
  Block<int16_t> prescaled;
  for (int p = 0; p < kBlockSize; ++p) {
    prescaled[p] = Low16(MulRound15(coeffs[p], PrescaleFactor(p % kBlockSide, p / kBlockSide)));
  }
  return RunPasses(prescaled,
                   [](Exact x, RoundedFactor factor) { return Low16(MulRound15(x, factor.value)); });
}

int16_t PlainOutput(int sum, const DCTInitParams& params) {
  const int sample = RoundShift(sum, kPassShift8);
  // Signed values leave here unclamped and without the container's shift.
  if (params.outputMode != DCTOutputMode::kSamples) return Low16(sample);
  return InContainer(std::clamp(sample + kMidSample8, 0, kMaxSample8), params);
}

// ---- The SIMD class ----

// The parity rule of MPEG-2, on coefficients times 16.
void ControlMismatch(Block<int16_t>& coeffs) {
  constexpr int kParityBit = 1 << kCoefficientShift8;
  int total = 0;
  for (int column = 0; column < kBlockSide; ++column) {
    int sum = 0;
    for (const int16_t coeff : ColumnOf(coeffs, column)) sum += coeff;
    total += Low16(sum);
  }
  // With coefficients that are multiples of 16, bit 4 shows the parity of the total: 48 is odd and
  // changes nothing, while 32 is even and turns a last coefficient of 0 into 16. Neither the wrap
  // of a column sum nor the sign of the total alters that bit.
  if (!(std::abs(total) & kParityBit)) coeffs.back() ^= kParityBit;
}

// To natural order, by way of the bit-reversed order that the options work in.
Block<int16_t> ReadSimd(const DCTInitParams& params, const int16_t* block, uint8_t blockType) {
  Block<int16_t> coeffs = params.inputMode == DCTInputMode::kWeighted
                              ? WeighSaturating(params, block, blockType)
                              : FromOrder(kNaturalOrder, block);
  // Each of the two options reorders what it is given. With neither set, the input counts as
  // bit-reversed already.
  if (params.zigZagInput) coeffs = ToOrder(kBitReverse64, FromOrder(kZigZagScan, coeffs.data()));
  if (params.naturalOrder) coeffs = ToOrder(kBitReverse64, coeffs);
  if (params.clampShift) {
    // Signed output takes its coefficients times 8, since SimdOutput then divides by 32 and not by
    // 64.
    const int shift = kCoefficientShift8 - (params.outputMode == DCTOutputMode::kSigned);
    for (int16_t& coeff : coeffs) coeff = Low16(std::clamp<int>(coeff, -1024, 1023) << shift);
  }
  if (params.mismatchControl) ControlMismatch(coeffs);
  return FromOrder(kBitReverse64, coeffs.data());
}

Block<int> TransformSimd(Block<int16_t> coeffs) {
  // The prescale takes this much of a coefficient away, times 2^16, for 0, 1 and 2 prescaled frequencies.
  constexpr int kLoss[] = {8, 19200, 32767};
  for (int p = 0; p < kBlockSize; ++p) {
    // With one prescaled frequency, 160 doubles to 320, loses 93 and is halved to 113, close to
    // 160 / sqrt(2). Clamped coefficients just fit: -16384 doubles to -32768.
    const Exact doubled = Low16(2 * coeffs[p]);
    const int loss = kLoss[IsPrescaled(p % kBlockSide) + IsPrescaled(p / kBlockSide)];
    coeffs[p] = Low16(Low16(doubled - MulHigh(doubled, loss)) >> 1);
  }
  return RunPasses(
      coeffs, [](Exact x, RoundedFactor factor) { return Saturate16(MulRound15(Low16(x), factor.value)); });
}

int16_t SimdOutput(int sum, const DCTInitParams& params) {
  if (params.outputMode == DCTOutputMode::kSigned) {
    const int sample = Low16(sum + kRounding8 / 2) >> (kPassShift8 - 1);
    return params.directPlanes ? InContainer(sample, params) : Low16(sample);
  }
  // A sum of 0 becomes 8224 here, and 128 after the shift.
  const int sample = Low16(sum + kMidLevel8 + kRounding8) >> kPassShift8;
  return InContainer(
      params.outputMode == DCTOutputMode::kSamples ? std::clamp(sample, 0, kMaxSample8) : sample, params);
}

// The slot whose place in the planes the SIMD class gives to a block.
int SimdSlot(int block, const uint8_t* blockTypes, const IDCTLayoutInfo& layout) {
  int slot = block % kBlocksPerMacroblock;
  const bool chromaAlternates = blockTypes[4] == kBlockCb && blockTypes[5] == kBlockCr;
  // Where Cb and Cr alternate, blocks 4 and 6 form a pair, and so do 5 and 7. Swapping the middle
  // two makes each pair neighbours, as SwapChromaPlanes needs them.
  if (chromaAlternates && (slot == 5 || slot == 6)) slot = slot == 5 ? 6 : 5;
  return layout.bottomRow && layout.fieldDCT ? slot : SwapChromaPlanes(slot);
}

}  // namespace

void CBaseIDCT_8Bit_FullRes_IEEE::Prepare() {
  // The other modes go out as blocks, and Transform then leaves `layout` unread.
  if (params_.outputMode != DCTOutputMode::kSamples) params_.directPlanes = false;
}

StageStatus CBaseIDCT_8Bit_FullRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                   const uint8_t* blockTypes, const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;

  // A copy, so that the change below does not reach the caller's layout.
  IDCTLayoutInfo placed = params_.directPlanes ? *layout : IDCTLayoutInfo();
  if (placed.bottomRow) placed.fieldDCT = false;  // this class knows no fields in the bottom row
  for (int k = 0; k < blocks; ++k) {
    const int slot = k % kBlocksPerMacroblock;
    const uint8_t type = blockTypes[slot];
    const BlockPlace place =
        PlaceFullBlock(params_, &placed, params_.directPlanes ? SwapChromaPlanes(slot) : k, type);
    StoreFullBlock(TransformPlain(ReadCoefficients8(params_, coeffs + k * kBlockSize, type)), dst, place,
                   [this](int sum) { return PlainOutput(sum, params_); });
  }
  return kStageOk;
}

StageStatus COptIDCT_8Bit_FullRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                  const uint8_t* blockTypes, const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;

  for (int k = 0; k < blocks; ++k) {
    // A skipped block leaves its destination as it was. Later blocks keep their places, which
    // follow from k.
    if (blockTypes[k % BlockTypePeriod(params_)] == kBlockSkipped) continue;
    const uint8_t type = blockTypes[k % kBlocksPerMacroblock];
    const int slot = params_.directPlanes ? SimdSlot(k, blockTypes, *layout) : k;
    StoreFullBlock(TransformSimd(ReadSimd(params_, coeffs + k * kBlockSize, type)), dst,
                   PlaceFullBlock(params_, layout, slot, type),
                   [this](int sum) { return SimdOutput(sum, params_); });
  }
  return kStageOk;
}

}  // namespace da100
