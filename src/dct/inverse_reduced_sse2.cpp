/*
 * Turns weighted coefficients into half- or quarter-resolution samples, two blocks to a vector.
 * Transform hands some modes to the base class and otherwise walks the luma blocks, then the
 * chroma blocks, in pairs. A row pass runs on each block alone, and one column pass then finishes
 * both, with the left block in lanes 0 to 3 and the right in lanes 4 to 7. PairWriter picks the
 * lines that the output keeps and stores each half at its own block's place. The passes depend on
 * the weights that Prepare derives, so it has to run before them.
 */
#include "dct/inverse_reduced_sse2.h"

#include <cstring>

#include "dct/reduced_output.h"

namespace da100 {
namespace {

// The largest operand of the chroma passes, that of s(5) in the column pass, is 3.15 times the length of the
// weighted coefficients. The margin is for rounding. Luma has half the scale, and no picture overflows it.
constexpr int kMaxNarrowChromaLength = 10000;

using HalfRows =
    std::array<Lanes16, kHalfSide>;  // a vector for each x, with the vertical frequencies in its lanes

// The array length sets the number of horizontal frequencies: four for luma, eight for chroma. The
// argument is taken by value because it is prescaled in place.
template <class Component, size_t kFrequencies>
DA100_INLINE HalfRows RowPass(std::array<Lanes16, kFrequencies> weighted) {
  DA100_UNROLL
  for (size_t u = 0; u < kFrequencies; ++u) {
    const ReducedPrescale prescale = Component::kPrescale[u];
    // MulHigh keeps the upper 16 bits of the product, so a factor f scales by f / 65536. For
    // example, 1000 times 16384 gives 250, and an `after` of 1 makes that 500. The left shift
    // wraps, so the input must leave it room.
    weighted[u] = MulHigh(weighted[u], ByFrequency(prescale.prescaledRows, prescale.otherRows))
                  << prescale.after;
  }
  return Component::RowPass(weighted);
}

DA100_INLINE HalfRows LumaRowPass(const int16_t* scanned, const Line<Lanes16>& weights) {
  // Only the lowest horizontal frequencies are gathered, as many as there are samples in a reduced
  // row. The lanes still hold all eight vertical ones.
  std::array<Lanes16, kHalfSide> weighted = GatherColumns<kHalfSide>(scanned);
  // With a shift of 0 the whole product is clamped to 16 bits: 300 * 200 gives 32767, where a
  // wrapped product would turn negative.
  DA100_UNROLL
  for (int u = 0; u < kHalfSide; ++u) weighted[u] = MulSaturating(weighted[u], weights[u], 0);
  return RowPass<ReducedLuma>(weighted);
}

// `offsets` is added to the sums. They saturate only where the sample is clamped anyway.
template <class Component>
DA100_INLINE Line<Lanes16> ColumnPass(const HalfRows& left, const HalfRows& right, Lanes16 offsets) {
  // The eight vectors are columns, four from each block. ToRows turns them into one vector for
  // each vertical frequency, so a single pass serves both blocks.
  const auto sums = ReducedColumnPass<Component>(
      ToRows({left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]}));
  const auto toSamples = [offsets](Lanes16 sum) {
    return Clamp16((AddSaturating(sum, offsets) >> Component::kShift).v, 0, kMaxSample);
  };
  Line<Lanes16> lines;
  DA100_UNROLL
  for (int y = 0; y < kHalfSide; ++y) {
    // Lines y and 7 - y share the even sum and differ only in the sign of the odd one, so four
    // steps give eight lines.
    lines[y] = toSamples(AddSaturating(sums.even[y], sums.odd[y]));
    lines[kBlockSide - 1 - y] = toSamples(SubtractSaturating(sums.even[y], sums.odd[y]));
  }
  return lines;
}

// A row of quarter resolution from two of half resolution, as 10-bit samples in lanes 0, 1 and 4, 5.
DA100_INLINE Lanes16 QuarterRow(Lanes16 upper, Lanes16 lower, bool luma, bool frameDCT) {
  // Chroma is not averaged: `lower` goes unused and every second sample of `upper` is kept.
  if (luma) {
    // The frame-DCT mean rounds down after the cut to bytes, so 100 and 103 give 101. The other
    // mean rounds up first and is cut afterwards.
    const Lanes16 bytes = frameDCT ? ((upper >> kPlaneByteShift) + (lower >> kPlaneByteShift)) >> 1
                                   : Average(upper, lower) >> kPlaneByteShift;
    // The 32-bit shift brings each odd lane beside its even neighbour. Bytes 10 and 13 give 12.
    // Only the even lanes hold useful means.
    upper = Average(bytes, _mm_srli_epi32(bytes.v, 16)) << kPlaneByteShift;
  }
  constexpr int kEvenLanesFirst = _MM_SHUFFLE(3, 1, 2, 0);
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(upper.v, kEvenLanesFirst), kEvenLanesFirst);
}

// Stores the first kBytes of either half of a vector.
template <size_t kBytes>
DA100_INLINE void StoreHalves(__m128i halves, void* left, void* right) {
  // Copying through integers allows any alignment of the targets. When a block is its own partner,
  // both copies write the same bytes to the same place.
  const int64_t low = _mm_cvtsi128_si64(halves);
  const int64_t high = _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves));
  std::memcpy(left, &low, kBytes);
  std::memcpy(right, &high, kBytes);
}

// Writes out the lines of two blocks of one component.
class PairWriter {
 public:
  PairWriter(const DCTInitParams& params, void* dst, const IDCTLayoutInfo& layout)
      : lines_(ReducedLines::Of(params, layout.fieldDCT)),
        placement_(ReducedPlanes(params), layout.byteOffset, layout),
        planar_(params.directPlanes),
        dst_(dst) {}

  // Turns the run-time flags into template arguments, so that row counts and store widths are
  // constants in the loops.
  DA100_INLINE void Write(const Line<Lanes16>& pair, int left, int right, BlockType type) const {
    if (lines_.quarter) {
      lines_.oneField ? Write<true, true>(pair, left, right, type)
                      : Write<true, false>(pair, left, right, type);
    } else {
      lines_.oneField ? Write<false, true>(pair, left, right, type)
                      : Write<false, false>(pair, left, right, type);
    }
  }

 private:
  template <bool kQuarter, bool kOneField>
  DA100_INLINE void Write(const Line<Lanes16>& pair, int left, int right, BlockType type) const {
    // The parity here is a filler, since only row count, width and packed positions are asked of
    // this shape. Source lines come from `lines`, which has the real parity.
    constexpr ReducedLines kShape = {kQuarter, kOneField, 0};
    constexpr int kRows = kShape.Rows();
    const ReducedLines lines = {kQuarter, kOneField, lines_.parity};
    const bool luma = type == kBlockLuma;
    const auto row = [&](int y) {
      return kQuarter ? QuarterRow(pair[lines.Source(2 * y)], pair[lines.Source(2 * y + 1)], luma, kOneField)
                      : pair[lines.Source(y)];
    };

    if (planar_) {
      uint8_t* const planes = static_cast<uint8_t*>(dst_);
      const BlockPlace leftPlace = placement_.Place(left % kBlocksPerMacroblock, type);
      const BlockPlace rightPlace = placement_.Place(right % kBlocksPerMacroblock, type);
      // Here the mean of frame-DCT luma loses its last bit.
      const Lanes16 kept = kQuarter && kOneField && luma ? 0xFE : 0xFF;
      DA100_UNROLL
      for (int y = 0; y < kRows; ++y) {
        const Lanes16 bytes = (row(y) >> kPlaneByteShift) & kept;
        // Packing leaves the left bytes at 0 to 3 and the right at 4 to 7. Interleaving the result
        // with itself moves the right ones to byte 8, where StoreHalves expects its second half.
        const __m128i packed = _mm_packus_epi16(bytes.v, bytes.v);
        StoreHalves<kShape.Width()>(_mm_unpacklo_epi32(packed, packed), planes + leftPlace.Row(y, kRows),
                                    planes + rightPlace.Row(y, kRows));
      }
    } else {
      // Packed output keeps a stride of kBlockSize elements per block, indexed by the full block
      // number, even though fewer samples are written.
      int16_t* const blocks = static_cast<int16_t*>(dst_);
      DA100_UNROLL
      for (int y = 0; y < kRows; ++y) {
        StoreHalves<kShape.Width() * sizeof(int16_t)>((row(y) << kBlockOutputShift).v,
                                                      blocks + left * kBlockSize + kShape.PackedAt(y),
                                                      blocks + right * kBlockSize + kShape.PackedAt(y));
      }
    }
  }

  ReducedLines lines_;
  MacroblockPlacement placement_;
  bool planar_;
  void* dst_;
};

// Calls visit(left, right) for the blocks of the wanted types, two at a time. An odd one is its own partner.
template <class Wanted, class Visit>
DA100_INLINE void ForEachPair(int blocks, const uint8_t* blockTypes, Wanted wanted, Visit visit) {
  // Returns the first wanted index from k on, or a value not below `blocks`. Of four blocks with
  // 0, 1 and 3 wanted, the visits are (0, 1) and (3, 3). The types repeat for each macroblock.
  const auto next = [&](int k) {
    while (k < blocks && !wanted(blockTypes[k % kBlocksPerMacroblock])) ++k;
    return k;
  };
  for (int left = next(0); left < blocks;) {
    const int right = next(left + 1);
    visit(left, right < blocks ? right : left);
    left = next(right + 1);
  }
}

}  // namespace

void COptIDCT_10Bit_Half_QuartRes_IEEE::Prepare() {
  PrepareFor(kZigZagScan);
  lumaWeights_ = ToColumns(input_.Weights(kBlockLuma));
  chromaWeights_ = NarrowWeights(input_.Weights(kBlockCb), 1, kMaxNarrowChromaLength);
}

Line<Lanes16> COptIDCT_10Bit_Half_QuartRes_IEEE::TransformLuma(const int16_t* left,
                                                               const int16_t* right) const {
  // Both blocks share this buffer, so the left row pass must finish before the right block is put
  // in order.
  Block<int16_t> scratch;
  const HalfRows leftRows = LumaRowPass(input_.InScanOrder(left, scratch), lumaWeights_);
  const HalfRows rightRows = LumaRowPass(input_.InScanOrder(right, scratch), lumaWeights_);
  return ColumnPass<ReducedLuma>(leftRows, rightRows, kReducedOffset<ReducedLuma>);
}

Line<Lanes16> COptIDCT_10Bit_Half_QuartRes_IEEE::TransformChroma(const int16_t* left,
                                                                 const int16_t* right) const {
  Block<int16_t> scratch;
  HalfRows rows[2];
  for (int side = 0; side < 2; ++side) {
    Line<Lanes16> weighted;
    const auto contrast = chromaWeights_.Weigh(input_.InScanOrder(side ? right : left, scratch), weighted);
    // The pair shares its vectors, so one block of too high contrast sends both down the wide
    // path, and any narrow work already done is dropped.
    if (contrast == NarrowWeights::Contrast::kTooHigh) return TransformChromaWide(left, right);
    rows[side] = RowPass<ReducedChroma>(weighted);
  }

  // The DC coefficient, first in every order, only shifts the level of its block.
  const auto offset = [this](const int16_t* block) {
    const Exact dc = Saturate16(block[0] * input_.Weights(kBlockCb)[0]);
    return Splat16(kReducedOffset<ReducedChroma> + Low16(MulHigh(dc, ReducedChroma::kPrescale[0].Value(0))));
  };
  // Each block has its own DC level, so the offsets are joined in the lane order of the column
  // pass: left low, right high.
  return ColumnPass<ReducedChroma>(rows[0], rows[1], _mm_unpacklo_epi64(offset(left), offset(right)));
}

Line<Lanes16> COptIDCT_10Bit_Half_QuartRes_IEEE::TransformChromaWide(const int16_t* left,
                                                                     const int16_t* right) const {
  const HalfBlock leftBlock = TransformBlock(left, kBlockCb);
  const HalfBlock rightBlock = TransformBlock(right, kBlockCb);
  Line<Lanes16> lines;
  for (int y = 0; y < kBlockSide; ++y) {
    // Saturating before the clamp keeps large values on the right side: 70000 becomes 32767 and
    // then kMaxSample, while its low 16 bits alone would read 4464.
    lines[y] =
        Clamp16(PackSaturating(Load(leftBlock[y].data()), Load(rightBlock[y].data())).v, 0, kMaxSample);
  }
  return lines;
}

StageStatus COptIDCT_10Bit_Half_QuartRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                         const uint8_t* blockTypes,
                                                         const IDCTLayoutInfo* layout) {
  if (const StageStatus status = CheckCall(coeffs, dst); status != kStageOk) return status;
  // The vector path covers sample output with field selection or field DCT. `layout` must not be
  // null, as it is read here and by the writer.
  if (params_.outputMode != DCTOutputMode::kSamples || !(params_.fieldSelect || layout->fieldDCT)) {
    return CBaseIDCT_10Bit_Half_QuartRes_IEEE::Transform(coeffs, dst, blocks, blockTypes, layout);
  }

  const PairWriter writer(params_, dst, *layout);
  ForEachPair(
      blocks, blockTypes, [](uint8_t type) { return type == kBlockLuma; },
      [&](int left, int right) {
        writer.Write(TransformLuma(coeffs + left * kBlockSize, coeffs + right * kBlockSize), left, right,
                     kBlockLuma);
      });
  // Cr and Cb share weights and passes, so both go in as kBlockCb and may be paired. The block
  // number tells the writer where each belongs.
  ForEachPair(
      blocks, blockTypes, [](uint8_t type) { return type > kBlockLuma; },
      [&](int left, int right) {
        writer.Write(TransformChroma(coeffs + left * kBlockSize, coeffs + right * kBlockSize), left, right,
                     kBlockCb);
      });
  return kStageOk;
}

}  // namespace da100
