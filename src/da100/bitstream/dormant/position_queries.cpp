/*
 * Answers from the position table of a video standard, with either one entry or a copy of the
 * entries of all its channels.
 */
#include "da100/bitstream/dormant/position_queries.h"

#include <algorithm>
#include <new>

#include "da100/bitstream/video_standard.h"

namespace da100 {

bool ComputeMacroblockPosition(uint32_t sequence, uint32_t macroblock, uint32_t channel, uint32_t standard,
                               MacroblockPosition& position) {
  const VideoStandard* found = FindVideoStandard(standard);
  // True, although nothing is found: the range of the sequence depends on the standard.
  if (!found) return true;
  const uint32_t sequences = found->videoSequencesPerChannel;
  if (sequence >= sequences || macroblock >= kMacroblocksPerSequence) return false;

  if (channel < kDIFChannelCodes.size()) {
    // With 10 sequences to a channel, macroblock 5 of channel 1, sequence 2 is entry (10 + 2) *
    // 135 + 5 = 1625.
    position = found->positions[(channel * sequences + sequence) * kMacroblocksPerSequence + macroblock];
  } else if (found->IsPaired()) {
    position = {};
  }
  return true;
}

std::unique_ptr<MacroblockPositionTable<48>> BuildMacroblockPositionTable(uint32_t standard) {
  std::unique_ptr<MacroblockPositionTable<48>> table(new (std::nothrow) MacroblockPositionTable<48>);
  const VideoStandard* found = FindVideoStandard(standard);
  // An unknown standard still gets a table, with nothing copied into it.
  if (table && found) {
    const size_t segments = kDIFChannelCodes.size() * found->SegmentsPerChannel();
    std::copy_n(found->positions, segments * kMacroblocksPerSegment, table->begin());
  }
  return table;
}

}  // namespace da100
