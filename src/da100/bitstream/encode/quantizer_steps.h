// The 31 quantiser steps that the encoders choose from, finest first, and their arithmetic.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "da100/bitstream/codes/vlc_codes.h"
#include "da100/bitstream/layout/segment_format.h"

namespace da100 {

inline constexpr int kStepCount = 31;
inline constexpr int kCoarsestStep = kStepCount - 1;

// How a macroblock states each step: as a QNO, and a class that doubles it.
// clang-format off
inline constexpr std::array<uint8_t, kStepCount> kEncodeStepQNO = {
    1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 9, 10, 11, 12, 13, 14, 9, 10, 11, 12, 13, 15, 14, 9, 10, 11, 12, 13, 15, 14};
inline constexpr std::array<uint8_t, kStepCount> kEncodeStepClass = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0,  0,  0,  0,  0,  0, 1,  1,  1,  1,  1,  0,  1, 2,  2,  2,  2,  2,  1,  2};
// clang-format on

// What is added before a quotient is truncated, in 65536ths. The busier a block's class, the earlier the
// step index at which it changes from the first to the second.
inline constexpr int kRoundFine = 24576;
inline constexpr int kRoundCoarse = 16384;
inline constexpr std::array<int, BlockHeader::kMaxClass + 1> kFineRoundingLimit = {31, 24, 16, 0};

constexpr int Rounding(int stepIndex, int blockClass) {
  return stepIndex < kFineRoundingLimit[blockClass] ? kRoundFine : kRoundCoarse;
}

struct QuantizerStep {
  int step;
  int reciprocal;  // 2^shift / step, rounded down
  int shift;
  int bias;

  constexpr int Quantize(int magnitude, int rounding) const {
    return (reciprocal * magnitude + (rounding << (shift - 16)) + bias) >> shift;
  }
};

inline constexpr auto kEncodeQuantSteps = [] {
  std::array<QuantizerStep, kStepCount> steps{};
  for (int q = 0; q < kStepCount; ++q) {
    const int step = kQuantStepByQNO[kEncodeStepQNO[q]] << kEncodeStepClass[q];
    const int twos = std::countr_zero(static_cast<unsigned>(step));
    steps[q] = {step, 65536 / (step >> twos), 16 + twos, 65536 % (step >> twos)};
  }
  return steps;
}();

// How many times a block's amplitudes are halved so that the largest has a code.
constexpr int Gain(int peakAmplitude) {
  return (peakAmplitude > kMaxAmplitude) + (peakAmplitude / 2 > kMaxAmplitude) +
         (peakAmplitude / 4 > kMaxAmplitude);
}

}  // namespace da100
