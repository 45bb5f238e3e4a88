/*
 * Takes transformed blocks to signed amplitudes and counts the code bits they need. Weighting
 * comes first and also puts each block in scan order, which the run counting relies on. Quantising
 * then works in place at the record's step, so it can be done only once on the same data. The
 * costing of all steps therefore quantises a fresh copy for each and leaves the weighted record
 * intact.
 */
#include "da100/bitstream/encode/macroblock_quantizer.h"

#include <cstdio>
#include <cstdlib>

#include "da100/bitstream/codes/encode_codes.h"

namespace da100 {
namespace {

// Answers the gain.
int QuantizeBlock(std::span<int16_t> ac, const QuantizerStep& step, int rounding) {
  // The largest magnitude sets one gain for the whole block, from 0 to 3. A peak still too large
  // after three halvings is cut to the maximum amplitude below.
  int peak = 0;
  for (const int value : ac) peak = std::max(peak, std::abs(value));
  const int gain = Gain(step.Quantize(peak, rounding));
  for (int16_t& value : ac) {
    const int amplitude = std::min(step.Quantize(std::abs(value), rounding) >> gain, kMaxAmplitude);
    // Only magnitudes are quantised and the sign is put back afterwards, so positive and negative
    // values round alike.
    value = value < 0 ? -amplitude : amplitude;
  }
  return gain;
}

}  // namespace

void WeightCoefficients(const BlockWeights& weights, MacroblockRecord& record) {
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const auto block = record.Block(b);
    const auto& table = b < kFirstCrBlock ? weights.luma : weights.chroma;
    // The scan order scatters the values, so writing straight into the block would overwrite
    // coefficients not yet read.
    std::array<int16_t, kBlockSize> weighted;
    weighted[0] = WeightDC(block[0], table[0]);
    for (int k = 1; k < kBlockSize; ++k) weighted[kZigZagScan[k]] = WeightCoefficient(block[k], table[k]);
    std::ranges::copy(weighted, block.begin());
  }
}

void QuantizeMacroblock(MacroblockRecord& record) {
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    BlockFlags& flags = record.flags[b];
    // The rounding needs the block's activity class, so this must run before the header class
    // takes its place in the flags.
    const int gain =
        flags.gain + QuantizeBlock(record.Block(b).subspan(1), kEncodeQuantSteps[record.stepIndex],
                                   Rounding(record.stepIndex, flags.blockClass));
    // Only a record that is quantised a second time can come to this.
    if (gain > BlockHeader::kMaxClass) std::fputs("gain error\n", stderr);
    flags.gain = gain % kClassCount;
  }
}

int BlockCodeBits(std::span<const int16_t> block) {
  // Every block pays for its end code, even one without any non-zero AC amplitude.
  int bits = kEndOfBlock.length;
  ForEachPair(block, [&](int run, int amplitude) {
    bits += kEncodeCodeLengths[PairIndex(run, std::abs(amplitude))];
    return true;
  });
  return bits;
}

StepCosts CostAllSteps(const MacroblockRecord& record) {
  StepCosts costs = {};
  for (int q = 0; q < kStepCount; ++q) {
    MacroblockRecord trial = record;
    trial.stepIndex = q;
    QuantizeMacroblock(trial);
    for (int b = 0; b < kBlocksPerMacroblock; ++b) costs[q] += BlockCodeBits(trial.Block(b));
  }
  return costs;
}

}  // namespace da100
