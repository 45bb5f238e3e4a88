/*
 * Turns blocks of 8-bit video coefficients into blocks of half the width. TransformBlock runs a
 * row pass that gives four samples for each of the eight rows, then a column pass that gives eight
 * lines. Luma gets its four samples from the lowest four frequencies, chroma from all eight. Which
 * lines survive is settled when a block is stored: TransformBlocks has it doubled, placed into
 * planes or packed. The steps are templates on a set of rules, which holds the roundings, the
 * wrapping and the way of reading.
 */
#include "dct/dormant/inverse8_reduced.h"

#include <algorithm>

#include "dct/dormant/inverse8_common.h"
#include "dct/inverse/reduced/reduced_output.h"

namespace da100 {
namespace {

// What sets the two classes apart.
struct PlainRules {
  // Added before the low 16 bits of a product fall away, so that it rounds up from a fraction of
  // 0.75.
  static constexpr int kChromaRounding = 16384;
  // Caps the prescale factor of chroma. After the product and the doubling, 160 comes back as 160
  // here, but as 158 with the 32764 of the other rules and no rounding.
  static constexpr int kUnitFactor = 32767;
  // Makes odd lines round half-way values down, like RunPasses at full resolution.
  static constexpr int kOddLumaLineLoss = 1;
  static constexpr bool kHasSignedOutput = true;

  static Exact Sum(Exact x) { return x; }
  static Block<Exact> Read(const DCTInitParams& params, const int16_t* block, uint8_t blockType) {
    return ReadCoefficients8(params, block, blockType);
  }
};

struct SimdRules {
  static constexpr int kChromaRounding = 0;
  static constexpr int kUnitFactor = 32764;
  static constexpr int kOddLumaLineLoss = 0;
  // In signed mode these rules give clamped samples in the block containers instead.
  static constexpr bool kHasSignedOutput = false;

  static Exact Sum(Exact x) { return Low16(x); }
  static Block<Exact> Read(const DCTInitParams& params, const int16_t* block, uint8_t blockType) {
    if (params.inputMode != DCTInputMode::kWeighted) return ReadCoefficients8(params, block, blockType);
    const Block<int16_t> weighted = WeighSaturating(params, block, blockType);
    // For weighted input, `clampShift` only multiplies by 16 and clamps nothing. With
    // `zigZagInput` the products pass as they are.
    const int shift = params.clampShift && !params.zigZagInput ? kCoefficientShift8 : 0;
    Block<Exact> coeffs;
    std::ranges::transform(FromOrder(params.zigZagInput ? kZigZagScan : kBitReverse64, weighted.data()),
                           coeffs.begin(), [shift](int coeff) { return coeff << shift; });
    return coeffs;
  }
};

// The factors are those of the 10-bit chroma passes, but for where a few of the shifts lie.
constexpr ShiftedFactor kRootShiftedAfter = ReducedLuma::kColumnFactors.evenRoot;

constexpr LeeFactors<ShiftedFactor> kChromaRowFactors = [] {
  LeeFactors<ShiftedFactor> factors = ReducedChroma::kRowFactors;
  factors.innerRoot = kRootShiftedAfter;
  return factors;
}();

constexpr LeeFactors<ShiftedFactor> kLumaColumnFactors = [] {
  LeeFactors<ShiftedFactor> factors = ReducedChroma::kColumnFactors;
  factors.evenRoot = factors.oddRoot = kRootShiftedAfter;
  return factors;
}();

// The product wraps at 32 bits.
template <class Rules, int kRounding>
Exact Multiply(Exact x, ShiftedFactor factor) {
  // The place of a shift matters: with a factor of 23170, 5 gives 3 when doubled before the
  // product and 2 when doubled after it.
  const auto product = static_cast<int32_t>(Rules::Sum(x << factor.before) * factor.value + kRounding);
  return product >> 16 << factor.after;
}

// Drops the four highest horizontal frequencies, which leaves a four-point transform and so half
// the width.
template <class Rules>
std::array<int16_t, kHalfSide> LumaRowPass(const Line<Exact>& row, int v) {
  const auto prescale = [&](int u) {
    return Multiply<Rules, 0>(row[u], {0, ReducedLuma::kPrescale[u].Value(v), 3});
  };
  // The multiplied terms come out as multiples of 8, while this halving keeps the finer bits.
  const Exact lowest = IsPrescaled(v) ? Rules::Sum(row[0]) >> 1 : prescale(0);
  return LeeInverse4<int16_t, Exact>(lowest, Low16(prescale(1)), prescale(2), Low16(prescale(3)),
                                     ReducedChroma::kColumnFactors, Multiply<Rules, 0>);
}

// Transforms all eight frequencies and then keeps four of the samples, where luma cuts the
// spectrum first.
template <class Rules>
std::array<int16_t, kHalfSide> ChromaRowPass(Line<Exact> row, int v) {
  constexpr auto multiply = Multiply<Rules, Rules::kChromaRounding>;
  for (int u = 0; u < kBlockSide; ++u) {
    const ReducedPrescale& prescale = ReducedChroma::kPrescale[u];
    row[u] = multiply(row[u], {0, std::min(prescale.Value(v), Rules::kUnitFactor), 1});
    if (prescale.after) row[u] = Low16(row[u]) << prescale.after;
  }
  return EvenSamples<int16_t>(LeeInverse8<int16_t>(row, kChromaRowFactors, multiply));
}

template <class Rules>
Line<Exact> LumaColumnPass(const Line<int16_t>& column, int offset) {
  const auto sums = LeeInverse8<int16_t>(column, kLumaColumnFactors, [](Exact x, ShiftedFactor factor) {
    return Low16(Multiply<Rules, 0>(x, factor));
  });
  Line<Exact> lines;
  for (int y = 0; y < kBlockSide; ++y) lines[y] = sums[y] + offset - y % 2 * Rules::kOddLumaLineLoss;
  return lines;
}

template <class Rules>
Line<Exact> ChromaColumnPass(Line<int16_t> column, int offset) {
  // Frequency 0 adds to every line alike, so one addition here serves all eight lines. It wraps at
  // 16 bits under both sets of rules.
  column[0] = Low16(column[0] + offset);
  const auto sums =
      LeeInverse8<int16_t>(column, ReducedChroma::kColumnFactors, Multiply<Rules, Rules::kChromaRounding>);
  Line<Exact> lines;
  for (int y = 0; y < kBlockSide; ++y) lines[y] = sums[y];
  return lines;
}

// To 8-bit values, not yet clamped. `offset` is at the scale of the passes.
template <class Rules>
HalfBlock TransformBlock(const Block<Exact>& coeffs, bool luma, int offset) {
  std::array<Line<int16_t>, kHalfSide> columns;
  for (int v = 0; v < kBlockSide; ++v) {
    const auto row =
        luma ? LumaRowPass<Rules>(RowOf(coeffs, v), v) : ChromaRowPass<Rules>(RowOf(coeffs, v), v);
    for (int x = 0; x < kHalfSide; ++x) columns[x][v] = row[x];
  }
  HalfBlock block;
  for (int x = 0; x < kHalfSide; ++x) {
    const auto lines =
        luma ? LumaColumnPass<Rules>(columns[x], offset) : ChromaColumnPass<Rules>(columns[x], offset);
    for (int y = 0; y < kBlockSide; ++y) block[y][x] = static_cast<int>(Rules::Sum(lines[y]) >> kPassShift8);
  }
  return block;
}

template <class Rules>
HalfBlock TransformTo10Bits(const Block<Exact>& coeffs, bool luma) {
  // A block of zeros gives 8224 >> 6 = 128, and 512 after the last shift.
  HalfBlock block = TransformBlock<Rules>(coeffs, luma, kMidLevel8 + kRounding8);
  for (auto& line : block) {
    for (int& sample : line) sample = std::clamp(sample, 0, kMaxSample8) << kTo10BitShift;
  }
  return block;
}

// Output mode 1: a whole block, of which luma fills only the lines of one field.
template <class Rules>
void TransformDoubled(const Block<Exact>& coeffs, bool luma, uint32_t fieldOrder, int16_t* dst) {
  // Signed values get no mid level. Their luma rounds up only from three quarters: on an even line
  // a sum of 40 gives 0 for luma, but 1 for chroma.
  const HalfBlock block = Rules::kHasSignedOutput
                              ? TransformBlock<Rules>(coeffs, luma, luma ? kRounding8 / 2 : kRounding8)
                              : TransformTo10Bits<Rules>(coeffs, luma);
  for (int y = 0; y < kBlockSide; ++y) {
    // Odd lines belong to the second field. Luma lines of a field that is not shown stay as they
    // were in `dst`.
    if (luma && !(y % 2 ? ShowsSecondField(fieldOrder) : ShowsFirstField(fieldOrder))) continue;
    StoreDoubledLine(block, y, dst,
                     [](int x) { return Rules::kHasSignedOutput ? x : x << kBlockOutputShift; });
  }
}

template <class Rules>
void TransformBlocks(const DCTInitParams& params, const int16_t* coeffs, void* dst, int blocks,
                     const uint8_t* blockTypes, const IDCTLayoutInfo& layout) {
  const ReducedLines lines = ReducedLines::Of(params, layout.fieldDCT);
  // The offset counts two bytes to a sample, although these planes have one.
  const MacroblockPlacement placement(ReducedPlanes(params), layout.byteOffset / 2, layout);
  for (int k = 0; k < blocks; ++k) {
    const int slot = k % kBlocksPerMacroblock;
    const uint8_t type = blockTypes[slot];
    // Output places follow from k, so a skipped block leaves a gap and does not move the next one.
    if (type == kBlockSkipped) continue;

    const bool luma = type == kBlockLuma;
    const Block<Exact> block = Rules::Read(params, coeffs + k * kBlockSize, type);
    // Tested first, so signed mode gives blocks even with `directPlanes` set.
    if (params.outputMode == DCTOutputMode::kSigned) {
      TransformDoubled<Rules>(block, luma, params.fieldOrder, static_cast<int16_t*>(dst) + k * kBlockSize);
    } else if (params.directPlanes) {
      PlaceReducedBlock(TransformTo10Bits<Rules>(block, luma), luma, lines, static_cast<uint8_t*>(dst),
                        placement.Place(SwapChromaPlanes(slot), type));
    } else {
      PackReducedBlock(TransformTo10Bits<Rules>(block, luma), luma, lines,
                       static_cast<int16_t*>(dst) + k * kBlockSize);
    }
  }
}

}  // namespace

StageStatus CBaseIDCT_8Bit_Half_QuartRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                         const uint8_t* blockTypes,
                                                         const IDCTLayoutInfo* layout) {
  const StageStatus status = CheckCall(coeffs, dst);
  // `layout` is read in every output mode and `blockTypes` for each block, so both must be valid,
  // although CheckCall is not given them.
  if (status == kStageOk) TransformBlocks<PlainRules>(params_, coeffs, dst, blocks, blockTypes, *layout);
  return status;
}

StageStatus COptIDCT_8Bit_Half_QuartRes_IEEE::Transform(const int16_t* coeffs, void* dst, uint16_t blocks,
                                                        const uint8_t* blockTypes,
                                                        const IDCTLayoutInfo* layout) {
  const StageStatus status = CheckCall(coeffs, dst);
  if (status == kStageOk) TransformBlocks<SimdRules>(params_, coeffs, dst, blocks, blockTypes, *layout);
  return status;
}

}  // namespace da100
