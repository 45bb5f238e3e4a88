// The full-resolution inverse transform in 32-bit lanes, which no block overflows.
#pragma once

#include <cstdint>

#include "dct/lanes.h"

namespace da100 {

// From a block in scan order and its weights as columns to its lines of signed samples, not yet clamped.
Line<Lanes16> TransformWide(const int16_t* scanned, const Line<Lanes16>& weights);

}  // namespace da100
