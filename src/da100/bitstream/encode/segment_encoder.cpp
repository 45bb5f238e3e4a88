/*
 * Takes one video segment from samples to packed bits. Each macroblock is gathered, analysed,
 * transformed and classed in turn. Coding waits until all are classed, because they share one bit
 * budget. The records are members that every stage reads and changes in place, so one object can
 * encode only one segment at a time. The standard selects the rate parameters and the table of
 * segment offsets.
 */
#include "da100/bitstream/encode/segment_encoder.h"

#include <utility>

#include "da100/bitstream/encode/macroblock_analysis.h"
#include "da100/bitstream/encode/macroblock_quantizer.h"
#include "da100/bitstream/encode/segment_packer.h"
#include "da100/bitstream/encode/step_search.h"

namespace da100 {
namespace {

// Tries every position.
void SelectSteps(const RateParameters& rate, int budgetBits, SegmentRecords& records) {
  // Each macroblock is costed once at every step, so the search below only looks up sums and never
  // quantises again.
  std::array<StepCosts, kMacroblocksPerSegment> costs;
  std::ranges::transform(records, costs.begin(), CostAllSteps);
  // A position is common to the segment, and the macroblock's class turns it into a step of its
  // own.
  const auto bits = [&](int m, int position) {
    return costs[m][MacroblockStepIndex(rate, records[m].mbClass, position)];
  };
  // The search starts at the finest position and stops at the first that fits. If none fits, it
  // ends at the coarsest one although the budget is exceeded.
  int position = 0;
  while (position < kCoarsestStep && SegmentBits(position, bits) > budgetBits) ++position;
  AssignSteps(rate, position, budgetBits, bits, records);
}

}  // namespace

DA100VideoSegmentEncode::DA100VideoSegmentEncode(std::unique_ptr<CForwardDCT> forwardDCT)
    : forwardDCT_(std::move(forwardDCT)) {}

void DA100VideoSegmentEncode::SetStandardParameters(uint32_t standard) {
  if (const VideoStandard* found = FindVideoStandard(standard)) {
    rate_ = found->IsInterlaced() ? &kRateParameters1080 : &kRateParameters720;
    segmentOffsets_ = found->segmentOffsets;
  }
}

StageStatus DA100VideoSegmentEncode::EncodeSegment(uint8_t* frame, int segment, const SegmentSource& source,
                                                   int budgetBits, int fieldBias) {
  uint8_t* blocks = frame + segmentOffsets_[segment];
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    Prefetch(blocks, m * kDIFBlockBytes);
    Prefetch(blocks, m * kDIFBlockBytes + kCacheLineBytes);
    MacroblockRecord& record = macroblocks_[m];
    // The records still hold the last segment's flags. Gains are added to and the mode bit is only
    // ever set, so old values would carry over.
    ClearBlockFlags(record);
    GatherMacroblock(source[m], record);
    AnalyseSamples(record, source[m].fieldAllowed, fieldBias);
    // The transform overwrites the samples in place, so everything that needs samples must be done
    // by now. A failure returns before any byte of the frame has changed.
    const StageStatus status = forwardDCT_->Transform(record.coef, record.coef, 1, nullptr, nullptr);
    if (status != kStageOk) return status;
    AnalyseCoefficients(record);
    ClassifyMacroblock(*rate_, record);
  }

  CodeMacroblocks(budgetBits, blocks);
  for (int m = 0; m < kMacroblocksPerSegment; ++m) {
    // The QNO is merged into a byte whose other bits must survive, so its own bits have to be zero
    // beforehand.
    blocks[m * kDIFBlockBytes + kQNOByte] |= macroblocks_[m].qno;
  }
  return kStageOk;
}

void DA100VideoSegmentEncode::AnalyseSamples(MacroblockRecord& record, bool fieldAllowed, int fieldBias) {
  // Reordering comes first because it sets the mode bit that the luma classes depend on.
  if (fieldAllowed && ChooseDCTMode(record, fieldBias)) ReorderFields(record);
  ClassifyPixels(*rate_, record);
}

void DA100VideoSegmentEncode::AnalyseCoefficients(MacroblockRecord& record) {
  ClassifyBlocks(*rate_, record);
}

void DA100VideoSegmentEncode::CodeMacroblocks(int budgetBits, uint8_t* segment) {
  // Weighting does not depend on the step, so it is done once, ahead of the costing that needs its
  // result.
  for (MacroblockRecord& record : macroblocks_) WeightCoefficients(*rate_->forwardWeights, record);
  SelectSteps(*rate_, budgetBits, macroblocks_);
  for (MacroblockRecord& record : macroblocks_) {
    // Quantising reads the activity class and produces the gain. The next call turns that gain
    // into the header class and overwrites the activity class, so the two cannot change places.
    QuantizeMacroblock(record);
    AssignQNOAndClasses(record);
  }
  PackSegment(macroblocks_, segment);
}

}  // namespace da100
