// Two ways from a block of samples in -128..127 to its orthonormal coefficients, in natural order. The engine
// uses neither.
#pragma once

#include <cstdint>

#include "dct/scan_order.h"

namespace da100 {

Block<int16_t> ForwardByLee(const int16_t* samples);
Block<int16_t> ForwardByRotations(const int16_t* samples);

}  // namespace da100
