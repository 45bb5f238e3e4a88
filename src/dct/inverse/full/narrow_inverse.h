// The full-resolution inverse transform in 16-bit lanes, for blocks whose contrast is low enough. Its results
// are those of wide_inverse.h, at less than half the cost.
#pragma once

#include <cstdint>

#include "dct/inverse/full/full_output.h"
#include "dct/lanes.h"

namespace da100 {

struct NarrowBlock {
  // What ColumnWeights::WeighNarrow is to give: this many times the orthonormal AC coefficients.
  static constexpr int kScale = 16;

  // The largest operand, that of s(1), is 2.78 times the length of the products; the largest of those not
  // marked large, twice their length. The margin is for rounding.
  static constexpr int kMaxLength = 11600;

  // This much of an orthonormal DC coefficient fits 16 bits beside the mid level.
  static constexpr int kMaxDC = 4090;

  Line<Lanes16> values;  // the products, as columns; then the results of the row pass
  int dc;                // only shifts the level of the block, and is added last
  SampleTarget target;
};

// Two blocks at a time keep the processor's units busy, which the dependent steps of one do not. So `blocks`
// has room for an even number.
void TransformNarrow(NarrowBlock* blocks, int count);

// For a block without AC coefficients.
void TransformFlat(int dc, SampleTarget target);

}  // namespace da100
