// The segment encoder that hosts get.
#pragma once

#include <array>

#include "da100/bitstream/encode/segment_encoder.h"
#include "da100/bitstream/encode/sse2/sparse_macroblock.h"

namespace da100 {

// Writes what the plain encoder writes, with three exceptions. It searches only the range of positions that
// two probes select, which matters where a coarser step costs more bits. It cuts no block short. And it pads
// blocks with zeros.
class DA100VideoSegmentEncodeIntelSSE2 final : public DA100VideoSegmentEncode {
 public:
  using DA100VideoSegmentEncode::DA100VideoSegmentEncode;

 private:
  void AnalyseSamples(MacroblockRecord& record, bool fieldAllowed, int fieldBias) override;
  void AnalyseCoefficients(MacroblockRecord& record) override;
  void CodeMacroblocks(int budgetBits, uint8_t* segment) override;

  void SelectSteps(int budgetBits);
  int FirstPlausiblePosition(int budgetBits);
  int GuessPosition(int budgetBits);
  int StepIndex(int m, int position) const;
  BitEstimate EstimateMacroblockBits(int m, int position);

  std::array<SparseMacroblock, kMacroblocksPerSegment> sparse_;
  int lastGuess_ = 0;
};

}  // namespace da100
