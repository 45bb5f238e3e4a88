#include "da100/bitstream/encode/sse2/sparse_macroblock.h"

#include <algorithm>

#include "da100/bitstream/codes/encode_codes.h"
#include "da100/bitstream/encode/macroblock_quantizer.h"
#include "da100/bitstream/encode/sse2/dead_zone.h"
#include "da100/bitstream/encode/sse2/vector_quantizer.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

constexpr int kLanes = 8;

// A gain leaves the largest amplitude of its block above this.
constexpr int kLeastPeakAfterGain = kMaxAmplitude / 2;

// For each byte, which of its bits are set, and how many.
struct SetBits {
  alignas(16) std::array<std::array<uint16_t, kLanes>, 256> indexes;
  std::array<uint8_t, 256> count;
};

constexpr SetBits kSetBits = [] {
  SetBits table{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      if (byte >> bit & 1) table.indexes[byte][table.count[byte]++] = bit;
    }
  }
  return table;
}();

// From a place in scan order to its index in a macroblock of blocks in natural order.
constexpr auto kNaturalPlace = [] {
  std::array<uint16_t, kCoefficientsPerMacroblock> natural{};
  for (int i = 0; i < kCoefficientsPerMacroblock; ++i) {
    natural[i - i % kBlockSize + kZigZagScan[i % kBlockSize]] = i;
  }
  return natural;
}();

// In each lane, the largest of the lanes up to it.
DA100_INLINE __m128i RunningMax16(__m128i v) {
  v = _mm_max_epi16(v, _mm_slli_si128(v, 2));
  v = _mm_max_epi16(v, _mm_slli_si128(v, 4));
  return _mm_max_epi16(v, _mm_slli_si128(v, 8));
}

// Turns the amplitudes of a list into symbols. Places only rise along the list, so the last coded place
// before an entry is the largest, and its run is the gap between the two.
DA100_INLINE void AddRuns(const CoefficientList& places, size_t count, CoefficientList& symbols) {
  const __m128i zero = _mm_setzero_si128();
  __m128i carried = zero;  // in every lane, the last coded place of the entries before
  for (size_t i = 0; i < count; i += kLanes) {
    const __m128i amplitudes = Load(&symbols[i]);
    const __m128i place = Load(&places[i]);
    const __m128i uncoded = _mm_cmpeq_epi16(amplitudes, zero);
    // An entry without a code counts as its block's DC place, from which the first run starts.
    const __m128i coded =
        RunningMax16(_mm_andnot_si128(_mm_and_si128(uncoded, Splat16(kBlockSize - 1)), place));
    const __m128i previous = _mm_max_epi16(carried, _mm_slli_si128(coded, 2));
    const __m128i runs = _mm_andnot_si128(uncoded, _mm_sub_epi16(_mm_sub_epi16(place, Splat16(1)), previous));
    Store(&symbols[i], _mm_or_si128(_mm_slli_epi16(runs, kPairRunShift), amplitudes));
    carried = _mm_max_epi16(carried, _mm_shuffle_epi32(_mm_shufflehi_epi16(coded, 0xFF), 0xFF));
  }
}

}  // namespace

void SparseMacroblock::WeightCoefficients(const BlockWeights& weights, MacroblockRecord& record) {
  peak_ = 0;
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const auto& table = b < kFirstCrBlock ? weights.luma : weights.chroma;
    const auto block = record.Block(b);
    blockClass_[b] = record.flags[b].blockClass;
    const __m128i classFlags = Splat16(blockClass_[b] << kClassShift);

    // Stores the row of values from `k` on, and answers its magnitudes.
    const auto weighRow = [&](int k) {
      const __m128i row = k == 0 ? _mm_insert_epi16(Load(&block[k]), 0, 0) : Load(&block[k]);
      const bool nearDC = k < 2 * kBlockSide;  // only there is a weight kFullWeight
      const __m128i sixteenths = WeightMagnitudes(row, Load(&table[k]), nearDC);
      const __m128i flags = _mm_or_si128(classFlags, _mm_srli_epi16(row, 15));
      Store(&allValues_[b * kBlockSize + k],
            _mm_or_si128(_mm_and_si128(sixteenths, Splat16(~kFlagBits)), flags));
      return _mm_srli_epi16(sixteenths, kMagnitudeShift);
    };

    __m128i peaks = _mm_setzero_si128();
    for (int k = 0; k < kBlockSize; k += 2 * kLanes) {
      const __m128i upper = weighRow(k);
      const __m128i lower = weighRow(k + kLanes);
      Store(&magnitudes_[b * kBlockSize + k], _mm_packs_epi16(upper, lower));
      peaks = _mm_max_epi16(peaks, _mm_max_epi16(upper, lower));
    }
    block[0] = WeightDC(block[0], table[0]);
    blockPeak_[b] = LargestLane16(peaks);
    peak_ = std::max(peak_, blockPeak_[b]);
  }
  listedStep_ = kStepCount;
  estimates_ = {};
}

int SparseMacroblock::CountSurvivors(int stepIndex) const {
  __m128i counts = _mm_setzero_si128();
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const __m128i deadZone = DeadZone(stepIndex, blockClass_[b]);
    for (int k = 0; k < kBlockSize; k += sizeof(__m128i)) {
      counts = _mm_sub_epi8(counts, _mm_cmpgt_epi8(Load(&magnitudes_[b * kBlockSize + k]), deadZone));
    }
  }
  return SumOfBytes(counts);
}

void SparseMacroblock::ListSurvivors(int stepIndex) {
  constexpr uint64_t kDCPlace = 1;
  size_t count = 0;
  __m128i firstPlace = _mm_setzero_si128();
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    blockStart_[b] = count;
    uint64_t mask =
        kDCPlace | SurvivorMask(&magnitudes_[b * kBlockSize], DeadZone(stepIndex, blockClass_[b]));
    for (int k = 0; k < kBlockSize; k += kLanes, mask >>= kLanes) {
      const size_t eight = mask & 0xFF;
      Store(&places_[count], _mm_add_epi16(Load(&kSetBits.indexes[eight]), firstPlace));
      count += kSetBits.count[eight];
      firstPlace = _mm_add_epi16(firstPlace, Splat16(kLanes));
    }
  }
  blockStart_.back() = count;

  // Place 0 makes up the last eight: as a DC place, it has no code.
  Store(&places_[count], _mm_setzero_si128());
  for (size_t i = 0; i < count; i += kLanes) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      values_[i + lane] = allValues_[kNaturalPlace[places_[i + lane]]];
    }
  }
  listedStep_ = stepIndex;
  symbolsStep_.fill(kStepCount);
}

bool SparseMacroblock::HasGain(int stepIndex) const {
  return Gain(kEncodeQuantSteps[stepIndex].Quantize(peak_, kRoundFine)) != 0;
}

int SparseMacroblock::BlockGain(int block, int stepIndex) const {
  return Gain(
      kEncodeQuantSteps[stepIndex].Quantize(blockPeak_[block], Rounding(stepIndex, blockClass_[block])));
}

// How far the floors of a block's symbols exceed those of the smallest amplitudes that any gain can leave it.
// As a step and its gain leave the peak above kLeastPeakAfterGain, they divide by less than `divisor`.
int SparseMacroblock::FloorExcess(int block, const CoefficientList& symbols) const {
  const int divisor = blockPeak_[block] / kLeastPeakAfterGain + 1;
  int excess = 0;
  int next = block * kBlockSize + 1;
  for (int i = blockStart_[block] + 1; i < blockStart_[block + 1]; ++i) {
    const int least = std::min(symbols[i] & kMaxAmplitude, (values_[i] >> kMagnitudeShift) / divisor);
    excess += PairFloor(symbols[i]) - PairFloor(PairIndex(places_[i] - next, least));
    next = least != 0 ? places_[i] + 1 : next;
  }
  return excess;
}

void SparseMacroblock::Quantize(int stepIndex) {
  if (stepIndex < listedStep_) ListSurvivors(stepIndex);

  const size_t count = blockStart_.back();
  CoefficientList& symbols = symbols_[stepIndex % kKeptSteps];
  symbolsStep_[stepIndex % kKeptSteps] = stepIndex;

  const VectorQuantizer quantize(stepIndex);
  for (size_t i = 0; i < count; i += kLanes) Store(&symbols[i], quantize(Load(&values_[i])));
  if (HasGain(stepIndex)) {
    for (int b = 0; b < kBlocksPerMacroblock; ++b) {
      const int gain = BlockGain(b, stepIndex);
      for (int i = blockStart_[b]; gain > 0 && i < blockStart_[b + 1]; ++i) symbols[i] >>= gain;
    }
  }
  AddRuns(places_, count, symbols);
  estimates_[stepIndex] = SumCosts(stepIndex, symbols);
}

DA100_INLINE BitEstimate SparseMacroblock::SumCosts(int stepIndex, const CoefficientList& symbols) const {
  const size_t count = blockStart_.back();
  uint32_t costs = 0;
  for (size_t i = 0; i < count; i += kLanes) {
    for (size_t lane = 0; lane < kLanes; ++lane) costs += kPairCosts[symbols[i + lane]];
  }
  const int bits = costs % (1 << kFloorShift);
  int floor = costs >> kFloorShift;

  // The floor holds if no finer step gives smaller amplitudes, but one with a gain can. Not up to this peak:
  // step and gain then divide by at most 5/8 of this step, which outweighs its rounding of at most 3/8.
  const int safePeak =
      std::max(kMaxAmplitude, kEncodeQuantSteps[stepIndex].step * (kLeastPeakAfterGain * 5 / 8));
  for (int b = 0; peak_ > safePeak && b < kBlocksPerMacroblock; ++b) {
    if (blockPeak_[b] > safePeak) floor -= FloorExcess(b, symbols);
  }
  constexpr int kEnds = kBlocksPerMacroblock * kEndOfBlock.length;
  return {static_cast<uint16_t>(kEnds + bits), static_cast<uint16_t>(kEnds + floor)};
}

SymbolList SparseMacroblock::QuantizeMacroblock(MacroblockRecord& record) {
  const int stepIndex = record.stepIndex;
  if (stepIndex < listedStep_ || symbolsStep_[stepIndex % kKeptSteps] != stepIndex) Quantize(stepIndex);
  if (HasGain(stepIndex)) {
    for (int b = 0; b < kBlocksPerMacroblock; ++b) record.flags[b].gain = BlockGain(b, stepIndex);
  }
  return {symbols_[stepIndex % kKeptSteps], values_, blockStart_};
}

}  // namespace da100
