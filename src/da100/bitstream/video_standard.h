// The four video standards: all that the shape of a frame and of its picture depends on.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "da100/bitstream/coefficient_weights.h"
#include "da100/bitstream/layout/frame_layout.h"
#include "da100/bitstream/layout/macroblock_positions.h"

namespace da100 {

// The ids of the compression records.
inline constexpr uint32_t kStandard1080i50 = 2400;
inline constexpr uint32_t kStandard1080i60 = 2401;
inline constexpr uint32_t kStandard720p60 = 2402;
inline constexpr uint32_t kStandard720p50 = 2403;

struct VideoStandard {
  uint32_t id;
  int lines;
  int codedWidth;
  int fullWidth;
  int channels;                  // in one frame
  int sequencesPerChannel;       // 12 at 50 Hz, 10 at 59.94 Hz
  int videoSequencesPerChannel;  // the leading ones that carry video
  uint8_t sourceByte;            // what a frame holds at kSourceByteOffset
  int fieldBias;                 // how strongly the encoder prefers the frame DCT
  const uint32_t* segmentOffsets;
  const MacroblockPosition* positions;
  const InverseWeights* inverseWeights;

  // A 720-line frame is one of a pair: channels 0 and 1 in pair phase 0, channels 2 and 3 in phase 1.
  constexpr bool IsPaired() const { return channels == 2; }
  constexpr int FirstChannel(int pairPhase) const { return IsPaired() && pairPhase != 0 ? channels : 0; }

  constexpr bool IsInterlaced() const { return lines == 1080; }
  constexpr bool Is50Hz() const { return sequencesPerChannel == 12; }
  constexpr int ChannelBytes() const { return sequencesPerChannel * kSequenceBytes; }
  constexpr int FrameBytes() const { return channels * ChannelBytes(); }
  constexpr int SegmentsPerChannel() const { return videoSequencesPerChannel * kSegmentsPerSequence; }
  constexpr int Segments() const { return channels * SegmentsPerChannel(); }

  // The macroblocks of one of a frame's segments. In pair phase 1 their y is `lines` too large.
  constexpr std::span<const MacroblockPosition, kMacroblocksPerSegment> SegmentPositions(
      int segment, int pairPhase) const {
    const int first = (FirstChannel(pairPhase) * SegmentsPerChannel() + segment) * kMacroblocksPerSegment;
    return std::span<const MacroblockPosition, kMacroblocksPerSegment>(positions + first,
                                                                       kMacroblocksPerSegment);
  }
};

// id, lines, widths, channels, sequences and those with video, source byte, field bias, tables
inline constexpr std::array<VideoStandard, 4> kVideoStandards = {{
    {kStandard1080i50, 1080, 1440, 1920, 4, 12, 12, 0xF4, 32, kVideoSegmentOffsets48.data(),
     kMacroblockPositions2400.data(), &kIDCTWeights2400},
    {kStandard1080i60, 1080, 1280, 1920, 4, 10, 10, 0xD4, 32, kVideoSegmentOffsets48.data(),
     kMacroblockPositions2401.data(), &kIDCTWeights2401},
    {kStandard720p60, 720, 960, 1280, 2, 10, 10, 0xD8, 0, kVideoSegmentOffsets48.data(),
     kMacroblockPositions720.data(), &kIDCTWeights720},
    {kStandard720p50, 720, 960, 1280, 2, 12, 10, 0xF8, 0, kVideoSegmentOffsets40.data(),
     kMacroblockPositions720.data(), &kIDCTWeights720},
}};

// Null for an id that names no standard.
constexpr const VideoStandard* FindVideoStandard(uint32_t id) {
  for (const VideoStandard& standard : kVideoStandards) {
    if (standard.id == id) return &standard;
  }
  return nullptr;
}

}  // namespace da100
