// The SSE2 encoder's view of a macroblock: one list, through all eight blocks in scan order, of the few
// coefficients that can survive quantisation. Estimates and codes are then plain loops over that list,
// without a branch for each block or each zero.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/macroblock_record.h"
#include "da100/bitstream/quantizer_steps.h"

namespace da100 {

struct BitEstimate {
  uint16_t bits;   // of the AC and end-of-block codes
  uint16_t floor;  // this step and every finer one cost at least as much
};

// Lists are written eight entries at a time.
using CoefficientList = std::array<uint16_t, kCoefficientsPerMacroblock + 8>;

// The entries of block b run from blockStart[b] to blockStart[b + 1]. The first stands for the DC value.
struct SymbolList {
  alignas(16) CoefficientList symbols;  // 256 x run + amplitude; the amplitude is 0 where there is no code
  alignas(16) CoefficientList values;   // bit 0 is the sign
  std::array<int, kBlocksPerMacroblock + 1> blockStart;
};

class SparseMacroblock {
 public:
  // Takes the AC values of a transformed and classed record, and weights its DC values in place.
  void WeightCoefficients(const BlockWeights& weights, MacroblockRecord& record);

  BitEstimate Estimate(int stepIndex) {
    if (estimates_[stepIndex].bits == 0) estimates_[stepIndex] = CountBits(stepIndex);
    return estimates_[stepIndex];
  }

  // Quantises at the record's step, and sets its blocks' gains.
  const SymbolList& QuantizeMacroblock(MacroblockRecord& record);

 private:
  void ListSurvivors(int stepIndex);
  void MakeSymbols(int stepIndex);
  BitEstimate CountBits(int stepIndex);
  int BlockGain(int block, int stepIndex) const;

  // In natural order, with 0 for DC: 16 x the weighted magnitude + 2 x the block's class + the sign.
  alignas(16) std::array<uint16_t, kCoefficientsPerMacroblock> values_;
  std::array<int, kBlocksPerMacroblock> blockClass_;
  std::array<int, kBlocksPerMacroblock> blockPeak_;  // the largest magnitude
  int peak_;

  int listedStep_;                      // the list holds all that survives this step or a coarser one
  alignas(16) CoefficientList places_;  // 64 x block + scan index
  SymbolList list_;

  std::array<BitEstimate, kStepCount> estimates_;  // 0 bits until asked for
};

}  // namespace da100
