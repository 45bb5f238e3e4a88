#include "da100/bitstream/encode/sse2/segment_encoder_sse2.h"

#include "da100/bitstream/encode/macroblock_analysis.h"
#include "da100/bitstream/encode/sse2/segment_packer_sse2.h"
#include "da100/bitstream/encode/step_search.h"

namespace da100 {
namespace {

// The search covers the positions up to the first probe that fits, from the probe before it on; if neither
// fits, those from kCoarseRangeStart on.
constexpr int kFineProbe = 10;
constexpr int kCoarseProbe = 20;
constexpr int kCoarseRangeStart = 18;

constexpr int kTypicalBitsPer100Codes = 515;

}  // namespace

void DA100VideoSegmentEncodeIntelSSE2::AnalyseSamples(MacroblockRecord& record, bool fieldAllowed,
                                                      int fieldBias) {
  if (fieldAllowed && ChooseDCTModeSSE2(record, fieldBias)) ReorderFields(record);
  ClassifyPixelsSSE2(*rate_, record);
}

void DA100VideoSegmentEncodeIntelSSE2::AnalyseCoefficients(MacroblockRecord& record) {
  ClassifyBlocksSSE2(*rate_, record);
}

void DA100VideoSegmentEncodeIntelSSE2::CodeMacroblocks(int budgetBits, uint8_t* segment) {
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    sparse_[m].WeightCoefficients(*rate_->forwardWeights, macroblocks_[m]);
  }
  SelectSteps(budgetBits);
  SegmentPackerSSE2 packer(segment);
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    const SymbolList symbols = sparse_[m].QuantizeMacroblock(macroblocks_[m]);
    AssignQNOAndClasses(macroblocks_[m]);
    packer.AddMacroblock(m, macroblocks_[m], symbols);
  }
  packer.Finish();
}

int DA100VideoSegmentEncodeIntelSSE2::StepIndex(int m, int position) const {
  return MacroblockStepIndex(*rate_, macroblocks_[m].mbClass, position);
}

BitEstimate DA100VideoSegmentEncodeIntelSSE2::EstimateMacroblockBits(int m, int position) {
  return sparse_[m].Estimate(StepIndex(m, position));
}

// Near the first position that fits, from the number of codes. The guess has no bearing on the result.
int DA100VideoSegmentEncodeIntelSSE2::GuessPosition(int budgetBits) {
  const int affordable =
      (budgetBits - kBlocksPerSegment * kEndOfBlock.length) * 100 / kTypicalBitsPer100Codes;
  const auto tooMany = [&](int position) {
    int codes = 0;
    for (int m = 0; m < kMacroblocksPerSegment; ++m) {
      codes += sparse_[m].CountSurvivors(StepIndex(m, position));
    }
    return codes > affordable;
  };
  // The segments of a picture are much alike.
  if (tooMany(lastGuess_)) {
    while (lastGuess_ < kCoarsestStep && tooMany(++lastGuess_)) continue;
  } else {
    while (lastGuess_ > 0 && !tooMany(lastGuess_ - 1)) --lastGuess_;
  }
  return lastGuess_;
}

// Every position before the one answered is over budget: the floor of the last of them is, and no finer
// position costs less than that floor.
int DA100VideoSegmentEncodeIntelSSE2::FirstPlausiblePosition(int budgetBits) {
  const auto floor = [this](int m, int position) { return EstimateMacroblockBits(m, position).floor; };
  int position = GuessPosition(budgetBits);
  while (position > 0 && SegmentBits(position - 1, floor) <= budgetBits) --position;
  return position;
}

// Finds the position that trying each one of the range in turn would. Those before `plausible` are known not
// to fit, so they are never estimated.
void DA100VideoSegmentEncodeIntelSSE2::SelectSteps(int budgetBits) {
  const auto bits = [this](int m, int position) { return EstimateMacroblockBits(m, position).bits; };
  const int plausible = FirstPlausiblePosition(budgetBits);
  const auto fits = [&](int position) {
    return position >= plausible && SegmentBits(position, bits) <= budgetBits;
  };

  int position = fits(kFineProbe) ? 0 : (fits(kCoarseProbe) ? kFineProbe : kCoarseRangeStart);
  while (position < kCoarsestStep && !fits(position)) ++position;
  AssignSteps(*rate_, position, budgetBits, bits, macroblocks_);
}

}  // namespace da100
