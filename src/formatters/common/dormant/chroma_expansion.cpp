#include "formatters/common/dormant/chroma_expansion.h"

#include <algorithm>
#include <array>

#include "formatters/common/dormant/chroma_schedule.h"
#include "formatters/common/macroblock_walk.h"

namespace da100 {
namespace {

using Block = std::array<uint16_t, kSamplesPerBlock>;

// The side of a block at each resolution.
constexpr int kFullSize = 8, kHalfSize = 4, kQuarterSize = 2;

// The two blocks of one component. Each holds `size` rows of `size` samples, packed at its start.
struct BlockPair {
  uint16_t* Row(int row) const { return row < size ? upper + row * size : lower + (row - size) * size; }

  uint16_t* upper;
  uint16_t* lower;
  int size;
};

// The mean of two samples on the scale of the samples, with 8-bit precision. The mean of a sample with itself
// is the sample cut.
using Mean = uint16_t (*)(uint16_t, uint16_t);

// Reads the samples as signed, rounds down and clamps to the codes 0 to 255.
uint16_t Mean8(uint16_t a, uint16_t b) {
  return std::clamp((static_cast<int16_t>(a) + static_cast<int16_t>(b)) >> 7, 0, 255) << 6;
}

// The folded formatters' mean in reduced blocks: the samples are cut to 10-bit codes first, and the mean is
// taken on each byte of the codes by itself, rounding up. Only samples from 16384 on have codes of two bytes.
uint16_t FoldedMean(uint16_t a, uint16_t b) {
  const auto mean = [](unsigned p, unsigned q) { return (p + q + 1) >> 1; };
  const unsigned p = a >> 6, q = b >> 6;
  return static_cast<uint16_t>((mean(p >> 8, q >> 8) << 8 | mean(p & 0xFF, q & 0xFF)) << 6);
}

// A folded block has the left halves of its lines in its upper four rows and the right halves in its lower
// four. Lines 0 to 3 run down the left side and lines 4 to 7 up the right.
Block Unfold(const Block& folded) {
  constexpr int kHalf = kFullSize / 2;
  Block lines;
  for (int line = 0; line < kFullSize; ++line) {
    const int start = line < kHalf ? line * kFullSize : (kFullSize - 1 - line) * kFullSize + kHalf;
    std::copy_n(&folded[start], kHalf, &lines[line * kFullSize]);
    std::copy_n(&folded[start + kHalf * kFullSize], kHalf, &lines[line * kFullSize + kHalf]);
  }
  return lines;
}

// Each row becomes twice as long: its left half goes to the upper block and its right half to the lower.
void Widen(const Block& source, BlockPair pair, bool halvesApart) {
  for (int row = 0; row < kFullSize; ++row) {
    const uint16_t* samples = &source[row * kFullSize];
    for (int x = 0; x < 2 * kFullSize; ++x) {
      const int half = x / kFullSize;
      const int last = halvesApart && half == 0 ? kFullSize / 2 - 1 : kFullSize - 1;
      pair.Row(row + half * kFullSize)[x % kFullSize] =
          Mean8(samples[x / 2], samples[std::min((x + 1) / 2, last)]);
    }
  }
}

// A reduced block has its rows at twice their length already, so they are only dealt to the two blocks.
void SplitRows(const Block& source, BlockPair pair) {
  const auto cut = [](uint16_t sample) { return Mean8(sample, sample); };
  std::transform(source.begin(), source.end(), pair.upper, cut);
  std::transform(pair.lower, pair.lower + kSamplesPerBlock, pair.lower, cut);

  // At half resolution the first half of a fifth row moves too.
  const int halves = 2 * pair.size + (pair.size == kHalfSize);
  for (int half = 0; half < halves; ++half) {
    const uint16_t* from = &source[half * pair.size];
    std::transform(from, from + pair.size, (half % 2 ? pair.lower : pair.upper) + half / 2 * pair.size, cut);
  }
}

// The source rows of one of a pair's rows. A full-size block interleaves two fields, a half-size one holds
// one, and a quarter-size one has a row for each row already.
ChromaLines SourceRows(int size, int row, bool onOddLines) {
  if (size == kQuarterSize) return {onOddLines ? std::max(row - 1, 0) : row, row};
  const ChromaSchedule schedule{.siting = SitingOf420(false, onOddLines),
                                .lineCount = kFullSize,
                                .atTopEdge = true,
                                .atBottomEdge = true};
  const int fields = size == kFullSize ? 2 : 1;
  const ChromaLines lines = schedule.ForRow(row / fields);
  return {lines.above * fields + row % fields, lines.below * fields + row % fields};
}

void Heighten(const Block& source, BlockPair pair, bool onOddLines, Mean mean) {
  for (int row = 0; row < 2 * pair.size; ++row) {
    const ChromaLines rows = SourceRows(pair.size, row, onOddLines);
    const uint16_t* above = &source[rows.above * pair.size];
    std::transform(above, above + pair.size, &source[rows.below * pair.size], pair.Row(row), mean);
  }

  // Quarter-size rows on odd lines are formed in the upper block, which keeps a copy of the lower two.
  const int samples = pair.size * pair.size;
  if (pair.size == kQuarterSize && onOddLines) std::copy_n(pair.lower, samples, pair.upper + samples);
}

// Folded blocks below full size keep 4:1:1 chroma as it is. At half size 4:2:0 chroma is heightened as
// staggered chroma, but with FoldedMean. At quarter size only Cb is, each block from its own two rows: the
// upper block's first row becomes their mean and its second row stays, and both rows of the lower block
// become their mean. `upper` is a copy of the upper block.
void ExpandFoldedReduced(const Block& upper, BlockPair pair, bool is420, bool isCb) {
  if (!is420) return;
  if (pair.size == kHalfSize) return Heighten(upper, pair, isCb, FoldedMean);
  if (!isCb) return;

  std::array<uint16_t, 2 * kQuarterSize> lower;
  std::copy_n(pair.lower, lower.size(), lower.begin());
  for (int x = 0; x < kQuarterSize; ++x) {
    pair.upper[x] = FoldedMean(upper[x], upper[x + kQuarterSize]);
    pair.upper[x + kQuarterSize] = FoldedMean(upper[x + kQuarterSize], upper[x + kQuarterSize]);
    pair.lower[x] = pair.lower[x + kQuarterSize] = FoldedMean(lower[x], lower[x + kQuarterSize]);
  }
}

}  // namespace

void ExpandSubsampledChroma(const Formatter& formatter, ChromaExpansion expansion, uint16_t* blocks,
                            uint32_t count, const MacroblockOutputInfo& macroblock) {
  const int size = static_cast<int>(BlockRowPixels(formatter.Info()) / 2);
  const bool is420 = formatter.Info().chromaStructure == kChroma420Blocks;
  const auto expand = [&](uint16_t* samples, BlockRole upper, BlockRole lower, bool onOddLines) {
    const BlockPair pair{samples + formatter.BlockStart(upper), samples + formatter.BlockStart(lower), size};
    Block source;
    std::copy_n(pair.upper, kSamplesPerBlock, source.begin());
    if (expansion == ChromaExpansion::kFolded) {
      if (size != kFullSize) return ExpandFoldedReduced(source, pair, is420, upper == kUpperCb);
      source = Unfold(source);
    }

    if (is420) {
      Heighten(source, pair, onOddLines, Mean8);
    } else if (size == kFullSize) {
      Widen(source, pair, macroblock.chromaHalvesApart);
    } else {
      SplitRows(source, pair);
    }
  };
  for (size_t index = 0; index < count; ++index) {
    uint16_t* samples = blocks + index * YuvBlockRow::kMacroblockSamples;
    expand(samples, kUpperCr, kLowerCr, false);
    expand(samples, kUpperCb, kLowerCb, expansion != ChromaExpansion::kCosited);
  }
}

}  // namespace da100
