// The walk of every input FormatBlocks, from host rows to the blocks of macroblocks that lie side by side.
// The engine does not use it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/input/dormant/host_run.h"
#include "pipeline/input_formatter.h"

namespace da100 {

// What is gathered of a macroblock that reaches below the picture.
enum class PartialRows {
  kPairs,            // whole pairs of lines; of fields that are apart, only the upper blocks
  kLines,            // its lines in the picture, of which the right half of 4:1:1 counts as the lower eight
  kLinesHalvedIn411  // likewise, but half as many in both halves of 4:1:1
};

struct GatherRule {
  PartialRows partialRows = PartialRows::kPairs;
  bool alwaysSigned = false;  // ignores `keepUnsigned`
  bool only422 = false;
  ChromaStructure chroma420 = kChroma420Blocks;  // the code by which the class knows 4:2:0
  bool unfiltered420ByLines = false;             // Cr and Cb then alternate line by line, not pair by pair
};

struct MacroblockShape {
  size_t Samples() const { return blocks * kSamplesPerBlock; }

  size_t width;
  uint32_t lines;
  size_t blocks;
};

// A row of macroblocks that is being gathered.
class BlockGather {
 public:
  BlockGather(const Formatter& formatter, MacroblockShape shape, PartialRows partialRows,
              const InputLineOptions& options, int16_t* blocks, uint32_t count);

  // Fills macroblocks that reach below the picture with the highest sample of a depth.
  void Pad(int bitDepth) const;

  // Calls `gatherRow(PicturePlace, int16_t* macroblock)` for every row that is to be gathered.
  template <class GatherRow>
  void ForEachRow(GatherRow gatherRow) const {
    for (size_t index = 0; index < count_; ++index) {
      for (uint32_t line = 0; line < lines_; ++line) {
        gatherRow(PicturePlace{index * shape_.width, line}, blocks_ + index * shape_.Samples());
      }
    }
  }

  // Stores 16 samples as row 0..15 of the four blocks from `upperLeftRole` on.
  void StoreRow(const int16_t* samples, size_t upperLeftRole, uint32_t row, int16_t* macroblock) const;

  // Of the 16 lines from the macroblocks' first on, those that may be read.
  uint32_t LinesInPicture() const { return linesInPicture_; }

 private:
  const Formatter& formatter_;
  MacroblockShape shape_;
  int16_t* blocks_;
  uint32_t count_;
  bool partial_;
  uint32_t linesInPicture_;
  uint32_t lines_;
};

// Gathers nothing for a chroma structure that the rule does not know, and refuses a block layout whose blocks
// do not fit the structure's macroblock.
StageStatus GatherYuvMacroblocks(const Formatter& formatter, GatherRule rule, const ReadRun& read,
                                 int bitDepth, int16_t* blocks, uint32_t count,
                                 const InputLineOptions& options);

}  // namespace da100
