// What the encoders judge a macroblock by. A low class marks detail whose loss would show, and earns a finer
// step. Levels are on the 8-bit scale, centred on 0.
#pragma once

#include <array>
#include <cstdint>

#include "da100/bitstream/coefficient_weights.h"

namespace da100 {

inline constexpr int kClassCount = 4;

using ClassByACLevel = std::array<uint8_t, 5>;
using ByClass = std::array<int, kClassCount>;

struct RateParameters {
  // Pixel classes.
  int lumaBrightLevel = 80;
  int lumaMidHigh;
  int lumaMidLow;
  int lumaDarkLevel = -80;
  int crHighLevel = 47;
  int crLowLevel = 19;
  int cbHighLevel = 47;
  int crHighCount = 8;
  int crLowCount = 16;
  int cbHighCount = 8;

  // Block classes.
  int dcLevelHigh = 32;
  int dcLevelLow = -32;
  std::array<int, 4> acLevelLimits = {4, 16, 32, 128};
  std::array<std::array<ClassByACLevel, kClassCount>, 3> classTableY;  // by DC level and pixel class
  ByClass classTableCr = {0, 1, 3, 0};                                 // by pixel class alone
  ByClass classTableCb = {1, 3, 0, 0};
  int classDown = 1;
  int classUp = 1;

  // Macroblock classes.
  ByClass classWeightY;
  ByClass classWeightCr;
  ByClass classWeightCb = {2, 1, 0, 0};
  std::array<int, kClassCount - 1> mbClassLimits = {24, 16, 8};
  ByClass mbClassOffset;  // how many steps finer than the segment's position each class is coded

  const BlockWeights* forwardWeights;
};

inline constexpr RateParameters kRateParameters1080 = {
    .lumaMidHigh = 64,
    .lumaMidLow = -64,
    .classTableY = {{
        {{{0, 1, 2, 1, 1}, {0, 1, 2, 2, 2}, {1, 2, 3, 3, 3}, {3, 3, 3, 3, 3}}},
        {{{0, 1, 2, 2, 2}, {0, 1, 2, 2, 2}, {1, 2, 3, 3, 3}, {3, 3, 3, 3, 3}}},
        {{{0, 1, 2, 2, 2}, {0, 1, 2, 3, 2}, {1, 2, 3, 3, 3}, {3, 3, 3, 3, 3}}},
    }},
    .classWeightY = {6, 4, 2, 0},
    .classWeightCr = {9, 3, 0, 0},
    .mbClassOffset = {4, 2, 0, -2},
    .forwardWeights = &kForwardWeights1080,
};

inline constexpr RateParameters kRateParameters720 = {
    .lumaMidHigh = 48,
    .lumaMidLow = -48,
    .classTableY = {{
        {{{0, 1, 2, 2, 2}, {0, 1, 2, 2, 3}, {1, 2, 3, 3, 3}, {3, 3, 3, 3, 3}}},
        {{{0, 1, 2, 2, 2}, {0, 1, 2, 2, 3}, {1, 2, 3, 3, 3}, {3, 3, 3, 3, 3}}},
        {{{0, 1, 2, 2, 2}, {0, 1, 2, 2, 3}, {1, 2, 3, 3, 3}, {3, 3, 3, 3, 3}}},
    }},
    .classWeightY = {9, 7, 4, 0},
    .classWeightCr = {4, 2, 0, 0},
    .mbClassOffset = {3, 2, 0, -3},
    .forwardWeights = &kForwardWeights720,
};

}  // namespace da100
