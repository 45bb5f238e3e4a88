/*
 * Judges a macroblock in scalar code at two points of its way through the encoder. While the
 * record still holds samples, the DCT mode is chosen and each block gets a pixel class. Once the
 * transform has replaced the samples in the same array, the block class is worked out from the
 * coefficients and the pixel class, so the pixel classes must be there first. Limits come from the
 * rate parameters, and both classes land in the record's flags.
 */
#include "da100/bitstream/encode/macroblock_analysis.h"

#include <algorithm>
#include <cstdlib>

#include "da100/bitstream/encode/block_classes.h"

namespace da100 {
namespace {

int CountAbove(std::span<const int16_t> samples, int level) {
  return std::ranges::count_if(samples, [level](int sample) { return sample >> kLevelShift > level; });
}

// The DC value is only handed on. Each AC amount adds to the total and then goes one of two ways:
// masked positions are counted if they reach the threshold, the others are summed as edge.
BlockActivity MeasureActivity(std::span<const int16_t> coefficients, int textureThreshold) {
  BlockActivity activity = {.dc = coefficients[0]};
  for (int k = 1; k < kBlockSize; ++k) {
    const int amount = std::abs(coefficients[k]) >> kActivityShift;
    activity.sum += amount;
    activity.peaked |= amount > kPeakActivity;
    if (kClassMask[k]) {
      activity.textureCount += amount >= textureThreshold;
    } else {
      activity.edgeSum += amount;
    }
  }
  return activity;
}

}  // namespace

bool ChooseDCTMode(const MacroblockRecord& record, int fieldBias) {
  int betweenFields = 0;
  int withinFields = 0;
  for (int x = 0; x < 2 * kBlockSide; ++x) {
    // |r(first) - r(first + gap) + r(first + 2 gap) - ...| over eight lines r of this column.
    const auto alternation = [&](int first, int gap) {
      // The running value is subtracted from each new line, which gives the alternating sum
      // without a sign variable. Its overall sign depends on the line count, but the absolute
      // value removes that.
      int sum = 0;
      for (int i = 0, y = first; i < kBlockSide; ++i, y += gap) {
        const int sample =
            record.Block(y / kBlockSide * 2 + x / kBlockSide)[y % kBlockSide * kBlockSide + x % kBlockSide];
        sum = (sample >> kLevelShift) - sum;
      }
      return std::abs(sum);
    };
    // If a column's levels go 10, 0, 10, 0 and so on, each half gives 40 here, so 80 between the
    // fields. Every second line is then constant and cancels to 0 within them, and the column
    // speaks for the field DCT by 80.
    betweenFields += alternation(0, 1) + alternation(kBlockSide, 1);
    withinFields += alternation(0, 2) + alternation(1, 2);
  }
  return betweenFields - withinFields > fieldBias;
}

void ClassifyPixels(const RateParameters& rate, MacroblockRecord& record) {
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    const auto samples = record.Block(b);
    BlockFlags& flags = record.flags[b];
    if (b < kFirstCrBlock) {
      const auto [min, max] = std::ranges::minmax(samples);
      // The mode bit is an input here, so the DCT mode must be settled before the pixels are
      // classed.
      flags.pixelClass = LumaPixelClass(rate, min >> kLevelShift, max >> kLevelShift, flags.m0);
    } else if (b < kFirstCbBlock) {
      flags.pixelClass =
          CrPixelClass(rate, CountAbove(samples, rate.crHighLevel), CountAbove(samples, rate.crLowLevel));
    } else {
      flags.pixelClass = CbPixelClass(rate, CountAbove(samples, rate.cbHighLevel));
    }
  }
}

void ClassifyBlocks(const RateParameters& rate, MacroblockRecord& record) {
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    BlockFlags& flags = record.flags[b];
    flags.blockClass =
        BlockClass(rate, b, flags.pixelClass, MeasureActivity(record.Block(b), TextureThreshold(b)));
  }
}

}  // namespace da100
