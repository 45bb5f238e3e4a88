// The full-resolution inverse transform in 32-bit lanes, which no block overflows.
#pragma once

#include <cstdint>

#include "dct/inverse/column_weights.h"

namespace da100 {

// From a block in scan order to its lines of signed samples, not yet clamped.
Line<Lanes16> TransformWide(const int16_t* scanned, const ColumnWeights& weights);

}  // namespace da100
