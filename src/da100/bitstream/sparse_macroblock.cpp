#include "da100/bitstream/sparse_macroblock.h"

#include <bit>

#include "da100/bitstream/encode_codes.h"
#include "da100/bitstream/macroblock_quantizer.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

constexpr int kLanes = 8;

// The fields of a value.
constexpr int kMagnitudeShift = 4;
constexpr int kClassShift = 1;
constexpr int kFlagBits = (1 << kMagnitudeShift) - 1;

// A mask with a bit for each coefficient changes from natural to scan order a row at a time.
constexpr auto kScanMaskOfRow = [] {
  std::array<std::array<uint64_t, 256>, kBlockSide> masks{};
  for (int y = 0; y < kBlockSide; ++y) {
    for (unsigned row = 1; row < 256; ++row) {
      masks[y][row] = masks[y][row & (row - 1)] | uint64_t{1}
                                                      << kZigZagScan[y * kBlockSide + std::countr_zero(row)];
    }
  }
  return masks;
}();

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

constexpr auto kNaturalPlace = [] {
  std::array<uint16_t, kCoefficientsPerMacroblock> natural{};
  for (int i = 0; i < kCoefficientsPerMacroblock; ++i)
    natural[i - i % kBlockSize + kZigZagScan[i % kBlockSize]] = i;
  return natural;
}();

// The largest value that each step turns to zero, by block class.
constexpr auto kDeadZones = [] {
  std::array<std::array<int16_t, kClassCount>, kStepCount> zones{};
  for (int q = 0; q < kStepCount; ++q) {
    for (int blockClass = 0; blockClass < kClassCount; ++blockClass) {
      int magnitude = 0;
      while (kEncodeQuantSteps[q].Quantize(magnitude + 1, Rounding(q, blockClass)) == 0) ++magnitude;
      zones[q][blockClass] = magnitude << kMagnitudeShift | kFlagBits;
    }
  }
  return zones;
}();

// A bit for each value of a block that is above the dead zone, in scan order.
DA100_INLINE uint64_t SurvivorMask(const uint16_t* values, int deadZone) {
  const auto survivors = [&](int y) {
    return _mm_cmpgt_epi16(Load(values + y * kBlockSide), Splat16(deadZone));
  };
  uint64_t mask = 0;
  for (int y = 0; y < kBlockSide; y += 2) {
    const unsigned rows = _mm_movemask_epi8(_mm_packs_epi16(survivors(y), survivors(y + 1)));
    mask |= kScanMaskOfRow[y][rows & 0xFF] | kScanMaskOfRow[y + 1][rows >> 8];
  }
  return mask;
}

// QuantizerStep::Quantize on eight values. The product keeps four bits more than the reciprocal's 16, which
// are enough for the rounding; the bias never reaches the result.
class VectorQuantizer {
 public:
  explicit VectorQuantizer(int stepIndex) {
    const QuantizerStep& step = kEncodeQuantSteps[stepIndex];
    const int twos = step.shift - 16;
    const int reciprocal = std::min(step.reciprocal, 0xFFFF);
    const auto addend = [&](int rounding) { return rounding >> (16 - kMagnitudeShift) << twos; };
    const int fineClasses =
        std::ranges::count_if(kFineRoundingLimit, [&](int limit) { return stepIndex < limit; });

    reciprocal_ = Splat16(reciprocal);
    coarse_ = Splat16(addend(kRoundCoarse) + step.reciprocal - reciprocal);
    fineExtra_ = Splat16(addend(kRoundFine - kRoundCoarse));
    firstCoarseFlags_ = Splat16(fineClasses << kClassShift);
    shift_ = _mm_cvtsi32_si128(kMagnitudeShift + twos);
  }

  __m128i operator()(__m128i values) const {
    const __m128i flags = _mm_and_si128(values, Splat16(kFlagBits));
    const __m128i rounding =
        _mm_add_epi16(coarse_, _mm_and_si128(_mm_cmplt_epi16(flags, firstCoarseFlags_), fineExtra_));
    return _mm_srl_epi16(_mm_add_epi16(_mm_mulhi_epu16(_mm_xor_si128(values, flags), reciprocal_), rounding),
                         shift_);
  }

 private:
  __m128i reciprocal_, coarse_, fineExtra_, firstCoarseFlags_, shift_;
};

// In each lane, the largest of the lanes up to it.
DA100_INLINE __m128i RunningMax16(__m128i v) {
  v = _mm_max_epi16(v, _mm_slli_si128(v, 2));
  v = _mm_max_epi16(v, _mm_slli_si128(v, 4));
  return _mm_max_epi16(v, _mm_slli_si128(v, 8));
}

// Fills in the symbols of a list whose amplitudes `amplitudesAt(i)` gives, eight at a time.
template <class Amplitudes>
DA100_INLINE void CountRuns(const uint16_t* places, int count, Amplitudes amplitudesAt, uint16_t* symbols) {
  __m128i carried = _mm_setzero_si128();  // in every lane, the last coded place of the entries before
  for (int i = 0; i < count; i += kLanes) {
    const __m128i amplitudes = amplitudesAt(i);
    const __m128i place = Load(places + i);
    // An entry without a code counts as the start of its block.
    const __m128i uncoded = _mm_cmpeq_epi16(amplitudes, _mm_setzero_si128());
    const __m128i coded =
        RunningMax16(_mm_andnot_si128(_mm_and_si128(uncoded, Splat16(kBlockSize - 1)), place));
    const __m128i previous = _mm_max_epi16(carried, _mm_slli_si128(coded, 2));
    const __m128i runs = _mm_andnot_si128(uncoded, _mm_sub_epi16(_mm_sub_epi16(place, previous), Splat16(1)));
    Store(symbols + i, _mm_or_si128(_mm_slli_epi16(runs, kPairRunShift), amplitudes));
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
    __m128i peaks = _mm_setzero_si128();
    for (int k = 0; k < kBlockSize; k += kLanes) {
      const __m128i row = k == 0 ? _mm_insert_epi16(Load(&block[k]), 0, 0) : Load(&block[k]);
      const __m128i weight = Load(&table[k]);
      // A product with kFullWeight comes out one short.
      const __m128i half =
          _mm_sub_epi16(Splat16(kFlagBits / 2 + 1), _mm_cmpeq_epi16(weight, Splat16(kFullWeight)));
      const __m128i sixteenths = _mm_adds_epi16(_mm_mulhi_epu16(Abs16(row), weight), half);
      const __m128i flags = _mm_or_si128(classFlags, _mm_srli_epi16(row, 15));
      Store(&values_[b * kBlockSize + k],
            _mm_or_si128(_mm_and_si128(sixteenths, Splat16(~kFlagBits)), flags));
      peaks = _mm_max_epi16(peaks, sixteenths);
    }
    block[0] = WeightDC(block[0], table[0]);
    blockPeak_[b] = LargestLane16(peaks) >> kMagnitudeShift;
    peak_ = std::max(peak_, blockPeak_[b]);
  }
  listedStep_ = kStepCount;
  estimates_ = {};
}

void SparseMacroblock::ListSurvivors(int stepIndex) {
  int count = 0;
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    list_.blockStart[b] = count;
    uint64_t mask = SurvivorMask(&values_[b * kBlockSize], kDeadZones[stepIndex][blockClass_[b]]) | 1;
    for (int k = 0; k < kBlockSize; k += 8, mask >>= 8) {
      Store(&places_[count],
            _mm_add_epi16(Load(&kSetBits.indexes[mask & 0xFF]), Splat16(b * kBlockSize + k)));
      count += kSetBits.count[mask & 0xFF];
    }
  }
  list_.blockStart.back() = count;

  // The last eight are made up with entries that have no code.
  Store(&places_[count], _mm_setzero_si128());
  for (int i = 0; i < count; i += kLanes) {
    for (int lane = i; lane < i + kLanes; ++lane) list_.values[lane] = values_[kNaturalPlace[places_[lane]]];
  }
  listedStep_ = stepIndex;
}

int SparseMacroblock::BlockGain(int block, int stepIndex) const {
  return Gain(
      kEncodeQuantSteps[stepIndex].Quantize(blockPeak_[block], Rounding(stepIndex, blockClass_[block])));
}

void SparseMacroblock::MakeSymbols(int stepIndex) {
  // The search often goes on to the next finer step.
  if (stepIndex < listedStep_) ListSurvivors(std::max(stepIndex - 1, 0));

  const int count = list_.blockStart.back();
  uint16_t* symbols = list_.symbols.data();
  const VectorQuantizer quantize(stepIndex);
  const auto quantized = [&](int i) { return quantize(Load(&list_.values[i])); };
  if (Gain(kEncodeQuantSteps[stepIndex].Quantize(peak_, kRoundFine)) == 0) {
    return CountRuns(places_.data(), count, quantized, symbols);
  }

  for (int i = 0; i < count; i += kLanes) Store(symbols + i, quantized(i));
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    if (const int gain = BlockGain(b, stepIndex)) {
      for (int i = list_.blockStart[b]; i < list_.blockStart[b + 1]; ++i) symbols[i] >>= gain;
    }
  }
  CountRuns(
      places_.data(), count, [&](int i) { return Load(symbols + i); }, symbols);
}

BitEstimate SparseMacroblock::CountBits(int stepIndex) {
  MakeSymbols(stepIndex);
  const auto cost = [&](int i) { return kPairCosts[list_.symbols[i]]; };
  uint32_t sum = 0;
  for (int i = 0; i < list_.blockStart.back(); i += kLanes) {
    for (int lane = i; lane < i + kLanes; ++lane) sum += cost(lane);
  }

  // A gain can make a finer step the coarser one. The floor leaves out the blocks where that may happen.
  const int safePeak = std::max(kMaxAmplitude, 79 * kEncodeQuantSteps[stepIndex].step);
  if (peak_ > safePeak) {
    for (int b = 0; b < kBlocksPerMacroblock; ++b) {
      if (blockPeak_[b] <= safePeak) continue;
      for (int i = list_.blockStart[b]; i < list_.blockStart[b + 1]; ++i)
        sum -= cost(i) >> kFloorShift << kFloorShift;
    }
  }
  constexpr int kEnds = kBlocksPerMacroblock * kEndOfBlock.length;
  return {static_cast<uint16_t>(kEnds + sum), static_cast<uint16_t>(kEnds + (sum >> kFloorShift))};
}

const SymbolList& SparseMacroblock::QuantizeMacroblock(MacroblockRecord& record) {
  MakeSymbols(record.stepIndex);
  for (int b = 0; b < kBlocksPerMacroblock; ++b) record.flags[b].gain = BlockGain(b, record.stepIndex);
  return list_;
}

}  // namespace da100
