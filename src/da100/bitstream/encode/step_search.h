// Rate control. A segment is coded at a position, 0 to 30, from which each macroblock's class gives its
// step. The encoders differ in how they look for the first position that fits; the rest is here.
#pragma once

#include <algorithm>

#include "da100/bitstream/encode/macroblock_record.h"
#include "da100/bitstream/encode/quantizer_steps.h"

namespace da100 {

// A segment's bits count as this many at most.
inline constexpr int kMaxSegmentBits = 4095;

constexpr int MacroblockStepIndex(const RateParameters& rate, int mbClass, int position) {
  return std::clamp(position - rate.mbClassOffset[mbClass], 0, kCoarsestStep);
}

// `bits(m, position)` is the cost of macroblock m.
template <class Bits>
int SegmentBits(int position, Bits&& bits) {
  int total = 0;
  for (int m = 0; m < kMacroblocksPerSegment; ++m) total += bits(m, position);
  return std::min(total, kMaxSegmentBits);
}

// Gives each macroblock the step of `position`, or of the position before it while the budget lasts.
template <class Bits>
void AssignSteps(const RateParameters& rate, int position, int budgetBits, Bits&& bits,
                 SegmentRecords& records) {
  const int finer = std::max(position - 1, 0);
  int total = SegmentBits(position, bits);
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    const int refined = total - bits(m, position) + bits(m, finer);
    const bool fits = refined <= budgetBits;
    total = fits ? refined : total;
    records[m].stepIndex = MacroblockStepIndex(rate, records[m].mbClass, fits ? finer : position);
  }
}

}  // namespace da100
