/*
 * Transforms a macroblock at a time, its luma and its chroma blocks each as one BlockBatch. The
 * row pass runs on one block with the vertical frequencies in the lanes, the column pass on two
 * blocks side by side, and WriteBatch stores the result. Chroma first tries 16-bit lanes and
 * repeats the work in 32-bit lanes if a block's contrast is too high. Prepare loads the weights in
 * zigzag order, to match the coefficients that InScanOrder delivers.
 */
#include "dct/inverse/reduced/inverse_reduced_sse2.h"

namespace da100 {
namespace {

// The largest operand of the chroma passes, a doubled sum of two rows, is 2.83 times the length of the
// weighted coefficients. The margin is for rounding. Luma has half the scale, and no picture overflows it.
constexpr int kMaxNarrowChromaLength = 11200;

// A vector for each x, with the vertical frequencies in its lanes.
using HalfRows = std::array<Lanes16, kHalfSide>;

template <class Component, size_t kColumns>
DA100_INLINE std::array<Lanes16, kColumns> Prescale(std::array<Lanes16, kColumns> weighted) {
  DA100_UNROLL
  for (size_t u = 0; u < kColumns; ++u) {
    const ReducedPrescale prescale = Component::kPrescale[u];
    // The factor depends on the vertical frequency, so it varies by lane. In luma column 0, 800 in
    // a prescaled lane gives 800 * 4096 >> 16 = 50, and the shift makes it 100.
    weighted[u] = MulHigh(weighted[u], ByFrequency(prescale.prescaledRows, prescale.otherRows))
                  << prescale.after;
  }
  return weighted;
}

DA100_INLINE Lanes16 ClampSamples(Lanes16 samples) { return Clamp16(samples.v, 0, kMaxSample); }

// `offsets` is added to the sums, which saturate only where the sample is clamped anyway.
template <class Component>
DA100_INLINE Line<Lanes16> ColumnPass(const HalfRows& left, const HalfRows& right, Lanes16 offsets) {
  const auto sums = ReducedColumnPass<Component>(
      ToRows({left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]}));
  const auto toSamples = [offsets](Lanes16 sum) {
    return ClampSamples(AddSaturating(sum, offsets) >> Component::kShift);
  };
  Line<Lanes16> lines;
  DA100_UNROLL
  for (int y = 0; y < kHalfSide; ++y) {
    lines[y] = toSamples(AddSaturating(sums.even[y], sums.odd[y]));
    lines[kBlockSide - 1 - y] = toSamples(SubtractSaturating(sums.even[y], sums.odd[y]));
  }
  return lines;
}

// Both passes of a chroma block in 32-bit lanes, to its lines of samples, not yet clamped.
Line<Lanes32> WideChromaPasses(const Line<Lanes16>& weighted) {
  const Halves halves = Widen(Prescale<ReducedChroma>(weighted));
  Line<Lanes32> rows;
  for (int half = 0; half < 2; ++half) {
    const auto x = ReducedChroma::RowPass(halves[half]);
    const auto lanes = Transpose(x[0], x[1], x[2], x[3]);
    // Each transposed vector holds the four samples of one vertical frequency. kLaneFrequencies
    // maps the lane they came from to that frequency, the index that the column pass needs.
    for (int n = 0; n < 4; ++n) rows[kLaneFrequencies[4 * half + n]] = lanes[n];
  }
  const auto sums = ReducedColumnPass<ReducedChroma>(rows);
  for (int y = 0; y < kBlockSide; ++y) {
    rows[y] = (sums[y] + kReducedOffset<ReducedChroma>) >> ReducedChroma::kShift;
  }
  return rows;
}

}  // namespace

void COptIDCT_10Bit_Half_QuartRes_IEEE::Prepare() {
  PrepareFor(kZigZagScan);
  luma_ = ColumnWeights(input_.Weights(kBlockLuma));
  // Only chroma gets a length limit, which WeighNarrow tests; luma is weighed with saturation
  // alone. Cr shares the weights of Cb.
  chroma_ = ColumnWeights(input_.Weights(kBlockCb), 1, kMaxNarrowChromaLength);
}

void COptIDCT_10Bit_Half_QuartRes_IEEE::TransformLuma(const int16_t* macroblock, BlockBatch& batch) const {
  HalfRows rows[kBlocksPerMacroblock];
  for (int n = 0; n < batch.count; ++n) {
    Block<int16_t> scratch;
    const int16_t* const scanned = input_.InScanOrder(macroblock + batch.slots[n] * kBlockSize, scratch);
    // Only the four lowest horizontal frequencies are weighed, since the luma row pass takes no
    // others.
    rows[n] = ReducedLuma::RowPass(Prescale<ReducedLuma>(luma_.WeighSaturating<kHalfSide>(scanned, 0)));
  }
  for (int n = 0; n < batch.count; n += 2) {
    batch.lines[n / 2] =
        ColumnPass<ReducedLuma>(rows[n], rows[batch.Partner(n)], kReducedOffset<ReducedLuma>);
  }
}

bool COptIDCT_10Bit_Half_QuartRes_IEEE::TransformChromaNarrow(const int16_t* macroblock,
                                                              BlockBatch& batch) const {
  Line<Lanes16> weighted[kBlocksPerMacroblock];
  int offsets[kBlocksPerMacroblock];
  for (int n = 0; n < batch.count; ++n) {
    Block<int16_t> scratch;
    const int16_t* const scanned = input_.InScanOrder(macroblock + batch.slots[n] * kBlockSize, scratch);
    // One block over the limit sends the whole batch to the wide path. No line of the batch has
    // been written by then, and TransformChromaWide starts again from the coefficients.
    if (chroma_.WeighNarrow(scanned, weighted[n]) == Contrast::kTooHigh) return false;
    // The DC coefficient only shifts the level of its block.
    const Exact dc = Saturate16(chroma_.WeighDC(scanned));
    // The DC gets the prescale of frequency 0 and joins the rounding offset, so it takes up no
    // range in the 16-bit passes.
    offsets[n] = kReducedOffset<ReducedChroma> + Low16(MulHigh(dc, ReducedChroma::kPrescale[0].Value(0)));
  }

  HalfRows rows[kBlocksPerMacroblock];
  for (int n = 0; n < batch.count; ++n) {
    rows[n] = ReducedChroma::RowPass(Prescale<ReducedChroma>(weighted[n]));
  }
  for (int n = 0; n < batch.count; n += 2) {
    const int partner = batch.Partner(n);
    const Lanes16 pairOffsets = _mm_unpacklo_epi64(Splat16(offsets[n]), Splat16(offsets[partner]));
    batch.lines[n / 2] = ColumnPass<ReducedChroma>(rows[n], rows[partner], pairOffsets);
  }
  return true;
}

void COptIDCT_10Bit_Half_QuartRes_IEEE::TransformChromaWide(const int16_t* macroblock,
                                                            BlockBatch& batch) const {
  const auto transform = [&](int n) {
    Block<int16_t> scratch;
    const int16_t* const scanned = input_.InScanOrder(macroblock + batch.slots[n] * kBlockSize, scratch);
    // Here the DC coefficient goes through the passes with the others, so one constant offset
    // serves both blocks of a pair.
    return WideChromaPasses(chroma_.WeighSaturating(scanned, 0));
  };
  for (int n = 0; n < batch.count; n += 2) {
    const Line<Lanes32> left = transform(n), right = transform(batch.Partner(n));
    for (int y = 0; y < kBlockSide; ++y) {
      // Packing keeps the sign of values beyond 16 bits, so the clamp still works: 40000 becomes
      // 32767 and then kMaxSample.
      batch.lines[n / 2][y] = ClampSamples(PackSaturating(left[y], right[y]));
    }
  }
}

StageStatus COptIDCT_10Bit_Half_QuartRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                         const uint8_t* blockTypes,
                                                         const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;
  // PrepareFor sets fieldSelect whenever directPlanes is set, so the second condition can hold
  // only for block output.
  if (params_.outputMode != DCTOutputMode::kSamples || !(params_.fieldSelect || layout->fieldDCT)) {
    return CBaseIDCT_10Bit_Half_QuartRes_IEEE::Transform(coeffs, dst, blocks, blockTypes, layout);
  }

  for (int first = 0; first < blocks; first += kBlocksPerMacroblock) {
    BlockBatch luma(kBlockLuma), chroma(kBlockCb);
    // The last macroblock may be partial. Skipped blocks join neither batch, so nothing is written
    // for them.
    for (int slot = 0; slot < kBlocksPerMacroblock && first + slot < blocks; ++slot) {
      if (blockTypes[slot] == kBlockLuma) luma.Add(slot);
      if (blockTypes[slot] > kBlockLuma) chroma.Add(slot);
    }
    const int16_t* const macroblock = coeffs + first * kBlockSize;
    TransformLuma(macroblock, luma);
    if (!TransformChromaNarrow(macroblock, chroma)) TransformChromaWide(macroblock, chroma);

    void* const target = params_.directPlanes ? dst : static_cast<int16_t*>(dst) + first * kBlockSize;
    WriteBatch(luma, params_, *layout, target);
    WriteBatch(chroma, params_, *layout, target);
  }
  return kStageOk;
}

}  // namespace da100
