// What the inverse transforms for 8-bit video share. The engine does not use them.
//
// Their passes take 16 times the orthonormal coefficients and give 64 times the signed samples. They deliver
// these in the containers of the 10-bit transforms, but put blocks 4 and 5 into the first chroma plane.
#pragma once

#include <cstdint>

#include "dct/dct_params.h"
#include "dct/fixed_point.h"
#include "dct/scan_order.h"

namespace da100 {

constexpr int kCoefficientShift8 = 4;
constexpr int kPassShift8 = 6;
constexpr int kMidSample8 = 128;
constexpr int kMaxSample8 = 255;
constexpr int kTo10BitShift = 2;

// The mid level and the rounding, at the scale of the passes.
constexpr int kMidLevel8 = kMidSample8 << kPassShift8;
constexpr int kRounding8 = 1 << (kPassShift8 - 1);

constexpr int SwapChromaPlanes(int slot) {
  if (slot < kFirstCrBlock) return slot;
  return slot < kFirstCbBlock ? slot + 2 : slot - 2;
}

// The passes' input, in natural order. Weighted coefficients and their weights come in natural order too, and
// their products wrap. An unknown input mode gives zeros.
Block<Exact> ReadCoefficients8(const DCTInitParams& params, const int16_t* block, uint8_t blockType);

// The SIMD classes' weighting: element by element, whatever the order, with saturation.
Block<int16_t> WeighSaturating(const DCTInitParams& params, const int16_t* block, uint8_t blockType);

}  // namespace da100
