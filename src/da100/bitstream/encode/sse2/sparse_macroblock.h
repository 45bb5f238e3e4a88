// The SSE2 encoder's view of a macroblock: one list, through all eight blocks in scan order, of the few
// coefficients that can survive quantisation. Estimates and codes are then plain loops over that list,
// without a branch for each block or each zero.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/encode/macroblock_record.h"
#include "da100/bitstream/encode/quantizer_steps.h"

namespace da100 {

struct BitEstimate {
  uint16_t bits;   // of the AC and end-of-block codes
  uint16_t floor;  // this step and every finer one cost at least as much
};

// Lists are written eight entries at a time.
struct alignas(16) CoefficientList : std::array<uint16_t, kCoefficientsPerMacroblock + 8> {};

// The entries of block b run from element b to element b + 1. The first stands for the DC value.
using BlockStarts = std::array<int, kBlocksPerMacroblock + 1>;

// A quantised macroblock. Its lists are made up to a multiple of eight with entries that have no code.
struct SymbolList {
  const CoefficientList& symbols;  // the PairIndex, or 0 for no code
  const CoefficientList& signs;    // in bit 0
  const BlockStarts& blockStart;
};

class SparseMacroblock {
 public:
  // Takes the AC values of a transformed and classed record, and weights its DC values in place.
  void WeightCoefficients(const BlockWeights& weights, MacroblockRecord& record);

  // The AC values that a step leaves non-zero, before any gain. Far cheaper than an estimate.
  int CountSurvivors(int stepIndex) const;

  // Cheapest when the finest step is asked for first.
  BitEstimate Estimate(int stepIndex) {
    if (estimates_[stepIndex].bits == 0) Quantize(stepIndex);
    return estimates_[stepIndex];
  }

  // Quantises at the record's step, and sets its blocks' gains. The result lasts until the next call.
  SymbolList QuantizeMacroblock(MacroblockRecord& record);

 private:
  // The step that is chosen is among the last few tried, so their symbols are kept.
  static constexpr int kKeptSteps = 8;

  void ListSurvivors(int stepIndex);
  void Quantize(int stepIndex);
  BitEstimate SumCosts(int stepIndex, const CoefficientList& symbols) const;
  bool HasGain(int stepIndex) const;
  int BlockGain(int block, int stepIndex) const;
  int FloorExcess(int block, const CoefficientList& symbols) const;

  // The values of vector_quantizer.h, in natural order, with magnitude 0 for DC.
  CoefficientList allValues_;
  alignas(16) std::array<int8_t, kCoefficientsPerMacroblock> magnitudes_;  // theirs, up to 127
  std::array<int, kBlocksPerMacroblock> blockClass_;
  std::array<int, kBlocksPerMacroblock> blockPeak_;  // the largest magnitude
  int peak_;

  int listedStep_;          // the lists hold all that survives this step or a coarser one
  CoefficientList places_;  // 64 x block + scan index
  CoefficientList values_;
  BlockStarts blockStart_;

  std::array<CoefficientList, kKeptSteps> symbols_;  // by step index modulo kKeptSteps
  std::array<int, kKeptSteps> symbolsStep_;
  std::array<BitEstimate, kStepCount> estimates_;  // 0 bits until asked for
};

}  // namespace da100
