// The passes of the 10-bit inverse transforms at half and quarter resolution. Products are rounded down.
//
// A row pass gives four samples: for luma the 4-point transform of the four lowest frequencies, for chroma
// the even samples of the 8-point transform. The column passes are full 8-point transforms.
#pragma once

#include <array>

#include "dct/fixed_point.h"
#include "dct/inverse/lee_butterfly.h"
#include "dct/lanes.h"

namespace da100 {

constexpr int kHalfSide = kBlockSide / 2;

// Stands for MulHigh(x << before, value) << after. The low bits of a result depend on where the shifts lie.
struct ShiftedFactor {
  int before;
  int value;
  int after;
};

struct MultiplyShifted {
  template <class T>
  DA100_INLINE T operator()(T x, ShiftedFactor factor) const {
    return MulHigh(x << factor.before, factor.value) << factor.after;
  }
};

// The prescale of a horizontal frequency: MulHigh(x, value) << after.
struct ReducedPrescale {
  constexpr int Value(int v) const { return IsPrescaled(v) ? prescaledRows : otherRows; }

  int prescaledRows;
  int otherRows;
  int after;
};

struct ReducedLuma {
  static constexpr std::array<ReducedPrescale, 4> kPrescale = {
      {{4096, 5792, 1}, {5792, 8191, 1}, {4095, 5791, 1}, {5792, 8191, 1}}};

  static constexpr LeeFactors<ShiftedFactor> kColumnFactors = {
      .evenRoot = {0, 23170, 1},
      .evenSum = {0, 17734, 1},
      .evenDifference = {0, 21407, 2},
      .oddRoot = {0, 23170, 1},
      .innerRoot = {0, 23170, 1},
      .innerSum = {0, 17734, 1},
      .innerDifference = {0, 21407, 2},
      .out = {{0, 8352, 2}, {0, 9852, 2}, {0, 14745, 2}, {0, 20995, 3}},
  };

  static constexpr int kShift = 3;  // the column pass gives 8 times the signed samples

  template <class T>
  DA100_INLINE static std::array<T, kHalfSide> RowPass(const std::array<T, 4>& p) {
    return LeeInverse4<T>(p[0], p[1], p[2], p[3], kColumnFactors, MultiplyShifted());
  }
};

// The even samples of a row, from the whole graph; the compiler drops the rest.
template <class Sample, class Held>
DA100_INLINE std::array<Sample, kHalfSide> EvenSamples(const LeeResult<Held>& row) {
  return {Sample(row[0]), Sample(row[2]), Sample(row[4]), Sample(row[6])};
}

struct ReducedChroma {
  // Frequencies 2 and 6 enter the row pass doubled, and its even factors halve them again.
  static constexpr Line<ReducedPrescale> kPrescale = {{{16384, 23168, 0},
                                                       {23168, 32767, 0},
                                                       {23168, 32767, 1},
                                                       {23168, 32767, 0},
                                                       {16384, 23168, 0},
                                                       {23168, 32767, 0},
                                                       {23168, 32767, 1},
                                                       {23168, 32767, 0}}};

  static constexpr LeeFactors<ShiftedFactor> kRowFactors = {
      .evenRoot = {0, 23170, 1},
      .evenSum = {0, 17734, 0},
      .evenDifference = {0, 21407, 1},
      .oddRoot = {1, 23170, 0},
      .innerRoot = {1, 23170, 0},
      .innerSum = {0, 17734, 1},
      .innerDifference = {1, 21407, 1},
      .out = {{0, 8352, 2}, {0, 9852, 2}, {1, 14745, 1}, {2, 20995, 1}},
  };

  static constexpr LeeFactors<ShiftedFactor> kColumnFactors = {
      .evenRoot = {1, 23170, 0},
      .evenSum = {0, 17734, 1},
      .evenDifference = {1, 21407, 1},
      .oddRoot = {1, 23170, 0},
      .innerRoot = {0, 23170, 1},
      .innerSum = {0, 17734, 1},
      .innerDifference = {1, 21407, 1},
      .out = {{0, 8352, 2}, {0, 9852, 2}, {0, 14745, 2}, {1, 20995, 2}},
  };

  static constexpr int kShift = 4;  // the column pass gives 16 times the signed samples

  template <class T>
  DA100_INLINE static std::array<T, kHalfSide> RowPass(const Line<T>& p) {
    return EvenSamples<T>(LeeInverse8<T>(p, kRowFactors, MultiplyShifted()));
  }
};

template <class Component, class T>
DA100_INLINE LeeResult<T> ReducedColumnPass(const Line<T>& column) {
  return LeeInverse8<T>(column, Component::kColumnFactors, MultiplyShifted());
}

// The mid level and the rounding, at the scale of the column pass.
template <class Component>
constexpr int kReducedOffset = (2 * kMidSample + 1) << (Component::kShift - 1);

// All eight lines of a block at half its width: 10-bit samples, not yet clamped.
using HalfBlock = Line<std::array<int, kHalfSide>>;

// Both passes in scalar code, on weighted coefficients in natural order.
HalfBlock TransformToHalfWidth(const Block<int16_t>& weighted, bool luma);

}  // namespace da100
