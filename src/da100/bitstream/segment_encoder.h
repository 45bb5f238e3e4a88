// Turns five macroblocks of samples into a compressed video segment.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "da100/bitstream/segment_decoder.h"
#include "da100/bitstream/video_standard.h"
#include "dct/forward_dct.h"

namespace da100 {

// A macroblock in the planes, whose samples are 10-bit values less 512.
struct MacroblockSource {
  const int16_t* luma;  // the top-left sample in each plane
  const int16_t* cb;
  const int16_t* cr;
  int pitch;  // samples from one luma line to the next; half as many in chroma
  bool bottomRow;
  bool fieldAllowed;
};

using SegmentSource = std::array<MacroblockSource, kMacroblocksPerSegment>;

// The plain encoder, and the interface of its SSE2 twin.
class DA100VideoSegmentEncode : public DA100VideoSegmentDecode {
 public:
  explicit DA100VideoSegmentEncode(std::unique_ptr<CForwardDCT> forwardDCT);

  // Before the first segment, initialise the transform (natural order, eight blocks to a row) and set the
  // standard. An id that names no standard changes nothing.
  CForwardDCT& ForwardDCT() { return *forwardDCT_; }
  void SetStandardParameters(uint32_t standard);

  // Writes video segment `segment` of `frame`, whose system blocks are already there. Bits that no block
  // needs may keep what the frame held. Answers the transform's status.
  virtual StageStatus EncodeSegment(uint8_t* frame, int segment, const SegmentSource& source, int budgetBits,
                                    int fieldBias);

 private:
  std::unique_ptr<CForwardDCT> forwardDCT_;
};

}  // namespace da100
