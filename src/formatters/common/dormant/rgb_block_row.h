// The rows of macroblocks that hold R'G'B', for the macroblock walk. The engine has no such macroblocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/macroblock_walk.h"

namespace da100 {

// For each component, the row in the left and in the right block.
struct RgbBlockRow {
  static constexpr size_t kMacroblockSamples = 12 * kSamplesPerBlock;

  struct Component {
    Component operator+(size_t samples) const { return {left + samples, right + samples}; }
    uint16_t At(size_t x, size_t rowPixels) const { return SampleOfBlockRow(left, right, rowPixels, x); }

    const uint16_t* left;
    const uint16_t* right;
  };

  static RgbBlockRow At(const Formatter& formatter, const uint16_t* samples, bool lowerBlocks) {
    const auto component = [&](size_t blocks) {
      const size_t left = blocks + (lowerBlocks ? kLowerLeftLuma : kUpperLeftLuma);
      return Component{samples + formatter.BlockStart(left), samples + formatter.BlockStart(left + 1)};
    };
    return {component(kRedBlocks), component(kGreenBlocks), component(kBlueBlocks)};
  }
  RgbBlockRow operator+(size_t samples) const { return {red + samples, green + samples, blue + samples}; }

  Component red;
  Component green;
  Component blue;
};

}  // namespace da100
