// The constants of the full-resolution inverse transforms, whose products are rounded.
#pragma once

#include "dct/fixed_point.h"
#include "dct/inverse/lee_butterfly.h"

namespace da100 {

constexpr int kFactorOne = 1 << 15;

struct RoundedFactor {
  constexpr int Fraction() const { return value % kFactorOne; }

  int value;           // times 2^15
  bool large = false;  // its operand can be nearly twice as large as the samples
};

constexpr LeeFactors<RoundedFactor> kRoundedFactors = {
    .evenRoot = {23170},
    .evenSum = {17734, true},
    .evenDifference = {42814},
    .oddRoot = {23170},
    .innerRoot = {23170},
    .innerSum = {17734, true},
    .innerDifference = {42814},
    .out = {{16705, true}, {19705, true}, {29490}, {83980}},
};

// Completes a product of x with the fraction of a factor.
template <class T>
DA100_INLINE T PlusWholePart(T product, T x, RoundedFactor factor) {
  if (factor.value > kFactorOne) product = product + x;
  if (factor.value > 2 * kFactorOne) product = product + x;
  return product;
}

// What coefficient (u, v) is scaled by before the passes, times 2^15: s(4) for each prescaled frequency.
constexpr int PrescaleFactor(int u, int v) {
  constexpr int kFactors[] = {32767, 23168, 16384};
  return kFactors[IsPrescaled(u) + IsPrescaled(v)];
}

// The 10-bit transforms. The row pass takes 16 times the orthonormal coefficients and its results are halved;
// the column pass, which drops the last bit of a large operand, then gives 32 times the signed samples.
constexpr int kColumnPassShift = 5;

template <class T>
DA100_INLINE T ColumnPassOperand(T x, RoundedFactor factor) {
  return factor.large ? x & ~1 : x;
}

// Half-way values round up on two lines and down on the others.
constexpr int LineRounding(int y) { return y == 1 || y == 4 ? 16 : 15; }

}  // namespace da100
