/*
 * Supplies the SSE2 steps of segment encoding: analysis of samples and coefficients, the search
 * for quantiser steps that meet the bit budget, and packing. CodeMacroblocks weights all five
 * macroblocks first, since the search asks for estimates of the whole segment at many positions.
 * The position found is kept as the starting hint for the next segment.
 */
#include "da100/bitstream/segment_encoder_sse2.h"

#include "da100/bitstream/macroblock_analysis.h"
#include "da100/bitstream/segment_packer_sse2.h"
#include "da100/bitstream/step_search.h"

namespace da100 {
namespace {

constexpr int kFineProbe = 10;
constexpr int kCoarseProbe = 20;
constexpr int kCoarseRangeStart = 18;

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
    // This reads the step that SelectSteps has assigned and puts the block gains into the record.
    // The symbols belong to `sparse_[m]`, whose next estimate may overwrite them, so they are
    // packed at once.
    const SymbolList& symbols = sparse_[m].QuantizeMacroblock(macroblocks_[m]);
    AssignQNOAndClasses(macroblocks_[m]);
    packer.AddMacroblock(m, macroblocks_[m], symbols);
  }
  packer.Finish();
}

BitEstimate DA100VideoSegmentEncodeIntelSSE2::EstimateMacroblockBits(int m, int position) {
  return sparse_[m].Estimate(MacroblockStepIndex(*rate_, macroblocks_[m].mbClass, position));
}

// Every position before the one answered is over budget. Neighbouring segments are much alike, so one
// estimate just short of the last result usually shows that.
int DA100VideoSegmentEncodeIntelSSE2::FirstPlausiblePosition(int budgetBits) {
  const auto floor = [this](int m, int position) { return EstimateMacroblockBits(m, position).floor; };
  // If the last result was 14 and the floor at 13 is over budget, one estimate rules out 0 to 13.
  int position = lastPosition_;
  while (position > 0 && SegmentBits(position - 1, floor) <= budgetBits) --position;
  return position;
}

void DA100VideoSegmentEncodeIntelSSE2::SelectSteps(int budgetBits) {
  const auto bits = [this](int m, int position) { return EstimateMacroblockBits(m, position).bits; };
  const int plausible = FirstPlausiblePosition(budgetBits);
  const auto fits = [&](int position) {
    return position >= plausible && SegmentBits(position, bits) <= budgetBits;
  };

  // If 10 fits, the scan starts at 0; if just 20 does, at 10; otherwise at 18, so 18 and 19 still
  // get a try. When nothing fits, the scan stops at kCoarsestStep and that is used.
  int position = fits(kFineProbe) ? 0 : (fits(kCoarseProbe) ? kFineProbe : kCoarseRangeStart);
  while (position < kCoarsestStep && !fits(position)) ++position;
  AssignSteps(*rate_, position, budgetBits, bits, macroblocks_);
  lastPosition_ = position;
}

}  // namespace da100
