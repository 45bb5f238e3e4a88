// Turns five macroblocks of samples into a compressed video segment.
#pragma once

#include <cstdint>
#include <memory>

#include "da100/bitstream/decode/segment_decoder.h"
#include "da100/bitstream/encode/macroblock_record.h"
#include "da100/bitstream/video_standard.h"
#include "dct/forward_dct.h"
#include "platform/sse2.h"

namespace da100 {

// The plain encoder, and the base of its SSE2 twin. It writes its members all the time, so it shares no cache
// line with another worker's objects.
class alignas(kCacheLineBytes) DA100VideoSegmentEncode : public DA100VideoSegmentDecode {
 public:
  explicit DA100VideoSegmentEncode(std::unique_ptr<CForwardDCT> forwardDCT);

  // Before the first segment, initialise the transform (natural order, eight blocks to a row) and set the
  // standard. An id that names no standard changes nothing.
  CForwardDCT& ForwardDCT() { return *forwardDCT_; }
  void SetStandardParameters(uint32_t standard);

  // Writes video segment `segment` of `frame`, whose system blocks are already there. Bits that no block
  // needs may keep what the frame held. Fails, writing nothing, only if the transform does.
  StageStatus EncodeSegment(uint8_t* frame, int segment, const SegmentSource& source, int budgetBits,
                            int fieldBias);

 protected:
  // The steps in which the twins differ. The first two class a macroblock, before and after its transform.
  virtual void AnalyseSamples(MacroblockRecord& record, bool fieldAllowed, int fieldBias);
  virtual void AnalyseCoefficients(MacroblockRecord& record);
  virtual void CodeMacroblocks(int budgetBits, uint8_t* segment);

  const RateParameters* rate_ = &kRateParameters1080;
  SegmentRecords macroblocks_ = {};

 private:
  std::unique_ptr<CForwardDCT> forwardDCT_;
  const uint32_t* segmentOffsets_ = kVideoSegmentOffsets48.data();
};

}  // namespace da100
