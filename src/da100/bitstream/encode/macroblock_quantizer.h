// The plain encoder's way from a transformed macroblock to amplitudes, and what they cost.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "da100/bitstream/encode/macroblock_record.h"
#include "da100/bitstream/encode/quantizer_steps.h"

namespace da100 {

// Rounds half away from zero.
constexpr int WeightCoefficient(int coefficient, int weight) {
  const int64_t product = int64_t{coefficient} * (weight + (weight == kFullWeight));
  return (product + (1 << (kForwardWeightShift - 1)) - (product < 0)) >> kForwardWeightShift;
}

// Limited to what a header holds: the brightest block would otherwise wrap to black.
constexpr int WeightDC(int coefficient, int weight) {
  return std::clamp(WeightCoefficient(coefficient, weight), BlockHeader::kMinDC, BlockHeader::kMaxDC);
}

// Leaves each block in scan order.
void WeightCoefficients(const BlockWeights& weights, MacroblockRecord& record);

// Turns the AC values into amplitudes at the record's step, and adds to each block's gain.
void QuantizeMacroblock(MacroblockRecord& record);

// Calls `visit(run, amplitude)` for each non-zero AC amplitude, until it answers false.
template <class Visit>
void ForEachPair(std::span<const int16_t> block, Visit visit) {
  int run = 0;
  for (const int amplitude : block.subspan(1)) {
    if (amplitude != 0 && !visit(run, amplitude)) return;
    run = amplitude != 0 ? 0 : run + 1;
  }
}

// The AC codes of a quantised block, and its end-of-block code.
int BlockCodeBits(std::span<const int16_t> block);

// The code bits of a weighted macroblock at each step.
using StepCosts = std::array<uint16_t, kStepCount>;
StepCosts CostAllSteps(const MacroblockRecord& record);

}  // namespace da100
