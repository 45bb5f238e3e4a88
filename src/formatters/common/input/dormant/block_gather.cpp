/*
 * Gathers host rows into the 8 by 8 blocks of macroblocks. GatherYuvMacroblocks picks a shape from
 * the chroma structure, lets a BlockGather work out how many lines lie in the picture, and then
 * runs one YuvGather method. That method is called back for one line of one macroblock at a time,
 * reads a run of pixels, stores its luma and deals out its chroma as the structure asks. Padding
 * has to come before the gathering, because it fills whole macroblocks and the gathered rows then
 * overwrite it.
 */
#include "formatters/common/input/dormant/block_gather.h"

#include <algorithm>

namespace da100 {
namespace {

constexpr uint32_t kBlockSide = 8;
constexpr uint32_t kMacroblockLines = 16;

// The block counts follow from the area: 16 by 16 pixels make four luma blocks, to which 4:2:2
// adds four of chroma and 4:2:0 two. 4:1:1 covers 32 by 8 pixels, which are four luma blocks as
// well.
constexpr MacroblockShape kShape422{16, 16, 8};
constexpr MacroblockShape kShape422EightLines{16, 8, 4};
constexpr MacroblockShape kShape420{16, 16, 6};
constexpr MacroblockShape kShape411{32, 8, 6};

// Takes the line within the macroblock, while the caller has already chosen the block: row 11
// lands in the block's row 3, samples 24 to 31.
void StoreBlockRow(const int16_t* samples, int16_t* block, uint32_t row) {
  std::copy_n(samples, kBlockSide, block + row % kBlockSide * kBlockSide);
}

class YuvGather {
 public:
  YuvGather(const Formatter& formatter, const BlockGather& gather, const ReadRun& read)
      : formatter_(formatter), gather_(gather), read_(read) {}

  void Gather422() const {
    gather_.ForEachRow([&](PicturePlace place, int16_t* macroblock) {
      const RunSamples run = GatherLuma({place}, place.line, macroblock);
      const size_t half = place.line / kBlockSide;
      StoreBlockRow(run.cb, macroblock + formatter_.BlockStart(kUpperCb + half), place.line);
      StoreBlockRow(run.cr, macroblock + formatter_.BlockStart(kUpperCr + half), place.line);
    });
  }

  // `turn` lines give their Cr, then as many their Cb.
  void Gather420(uint32_t turn) const {
    gather_.ForEachRow([&](PicturePlace place, int16_t* macroblock) {
      const RunSamples run = GatherLuma({place}, place.line, macroblock);
      const bool givesCb = place.line / turn % 2;
      const uint32_t row = place.line / (2 * turn) * turn + place.line % turn;
      StoreBlockRow(givesCb ? run.cb : run.cr, macroblock + (givesCb ? OnlyCb() : OnlyCr()), row);
    });
  }

  // The right half goes to the lower luma blocks. A row without one keeps all the chroma of its left half.
  void Gather411(bool split, uint32_t rightLines) const {
    gather_.ForEachRow([&](PicturePlace place, int16_t* macroblock) {
      RunSamples run = GatherLuma({place}, place.line, macroblock);
      if (place.line < rightLines) {
        // A split macroblock has its right half eight lines further down at the same x. `start`
        // then no longer adjoins the left half, so `follows` names the left half's last pixel
        // separately.
        const HostRun rightHalf{.start = split ? PicturePlace{place.x, place.line + kBlockSide}
                                               : PicturePlace{place.x + kRunPixels, place.line},
                                .follows = PicturePlace{place.x + kRunPixels - 1, place.line}};
        const RunSamples right = GatherLuma(rightHalf, place.line + kBlockSide, macroblock);
        JoinEvenSamples(run.cb, right.cb);
        JoinEvenSamples(run.cr, right.cr);
      }
      StoreBlockRow(run.cb, macroblock + OnlyCb(), place.line);
      StoreBlockRow(run.cr, macroblock + OnlyCr(), place.line);
    });
  }

  // The chroma blocks of a six-block macroblock, in which Cb moves up into the place of the lower Cr.
  size_t OnlyCr() const { return formatter_.BlockStart(kUpperCr); }
  // If the Cb block starts at 0 this wraps to a huge value, which the bounds check in
  // GatherYuvMacroblocks refuses too.
  size_t OnlyCb() const { return formatter_.BlockStart(kUpperCb) - kSamplesPerBlock; }

 private:
  RunSamples GatherLuma(const HostRun& from, uint32_t row, int16_t* macroblock) const {
    const RunSamples run = read_(from);
    gather_.StoreRow(run.y, kUpperLeftLuma, row, macroblock);
    return run;
  }

  // Halves the chroma once more by keeping samples 0, 2, 4 and 6 of both runs. Working in place is
  // possible because index 2 * i is never behind i, so no sample is overwritten before it is read.
  static void JoinEvenSamples(int16_t* left, const int16_t* right) {
    for (size_t i = 0; i < kBlockSide; ++i) {
      left[i] = 2 * i < kBlockSide ? left[2 * i] : right[2 * i - kBlockSide];
    }
  }

  const Formatter& formatter_;
  const BlockGather& gather_;
  const ReadRun& read_;
};

// An unknown structure is padded as 4:2:2 is.
MacroblockShape ShapeOf(const FormatterInfo_t& info, GatherRule rule) {
  if (info.chromaStructure == rule.chroma420) return kShape420;
  if (info.chromaStructure == kChroma411Blocks) return kShape411;
  return HasEightLines(info.blockLayout) ? kShape422EightLines : kShape422;
}

// The lines of a 4:1:1 macroblock that have a right half.
uint32_t RightLines(const BlockGather& gather, PartialRows partialRows, bool split) {
  if (!split && partialRows != PartialRows::kLines) return kBlockSide;
  return std::max(gather.LinesInPicture(), kBlockSide) - kBlockSide;
}

}  // namespace

BlockGather::BlockGather(const Formatter& formatter, MacroblockShape shape, PartialRows partialRows,
                         const InputLineOptions& options, int16_t* blocks, uint32_t count)
    : formatter_(formatter), shape_(shape), blocks_(blocks), count_(count) {
  const FormatterInfo_t& info = formatter.Info();
  const uint32_t missing = options.padRows ? std::min<uint32_t>(info.firstRowOffset, kMacroblockLines) : 0;
  const bool pairs = partialRows == PartialRows::kPairs;
  partial_ = missing > 0;
  // With 5 lines missing, kPairs rounds down to 4 and reads 12 lines, while the other rules read
  // 11.
  linesInPicture_ = kMacroblockLines - (pairs ? missing / 2 * 2 : missing);

  lines_ = std::min(shape.lines, linesInPicture_);
  if (partial_ && pairs && info.fieldsApart) lines_ = std::min(lines_, kBlockSide);
  // Only the 4:1:1 shape is 32 pixels wide, so the width identifies it. Ten lines in the picture
  // give five here.
  if (partialRows == PartialRows::kLinesHalvedIn411 && shape.width == kShape411.width) {
    lines_ = linesInPicture_ / 2;
  }
}

void BlockGather::Pad(int bitDepth) const {
  if (!partial_) return;
  // Samples are signed, so a depth of 10 pads with 511.
  std::fill_n(blocks_, count_ * shape_.Samples(), static_cast<int16_t>((1 << (bitDepth - 1)) - 1));
}

void BlockGather::StoreRow(const int16_t* samples, size_t upperLeftRole, uint32_t row,
                           int16_t* macroblock) const {
  // The luma roles serve as offsets from `upperLeftRole`, so any four blocks in the same order as
  // luma can be filled this way.
  const size_t leftRole = upperLeftRole + (row < kBlockSide ? kUpperLeftLuma : kLowerLeftLuma);
  StoreBlockRow(samples, macroblock + formatter_.BlockStart(leftRole), row);
  StoreBlockRow(samples + kBlockSide, macroblock + formatter_.BlockStart(leftRole + 1), row);
}

StageStatus GatherYuvMacroblocks(const Formatter& formatter, GatherRule rule, const ReadRun& read,
                                 int bitDepth, int16_t* blocks, uint32_t count,
                                 const InputLineOptions& options) {
  const FormatterInfo_t& info = formatter.Info();
  const bool is422 = info.chromaStructure == kChroma422;
  const bool is420 = info.chromaStructure == rule.chroma420;
  const bool is411 = info.chromaStructure == kChroma411Blocks;
  const MacroblockShape shape = ShapeOf(info, rule);
  const BlockGather gather(formatter, shape, rule.partialRows, options, blocks, count);
  const YuvGather yuv(formatter, gather, read);
  const bool sixBlocks = (is420 || is411) && !rule.only422;
  // Checked before the first write, so a refused layout leaves `blocks` untouched. Six blocks hold
  // 384 samples, and both chroma blocks must start below that.
  if (sixBlocks && std::max(yuv.OnlyCb(), yuv.OnlyCr()) >= shape.Samples()) return kStageNotSupported;

  gather.Pad(bitDepth);
  if (is422) {
    yuv.Gather422();
  } else if (sixBlocks && is420) {
    yuv.Gather420(rule.unfiltered420ByLines && !info.tentFilter ? 1 : 2);
  } else if (sixBlocks) {
    yuv.Gather411(options.splitMacroblock, RightLines(gather, rule.partialRows, options.splitMacroblock));
  }
  return kStageOk;
}

}  // namespace da100
