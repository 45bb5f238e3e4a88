// Where the five macroblocks of a video segment lie in the frame's own picture.
#pragma once

#include <array>

#include "da100/bitstream/video_standard.h"

namespace da100 {

using SegmentPlaces = std::array<MacroblockPosition, kMacroblocksPerSegment>;

inline SegmentPlaces PlaceSegment(const VideoStandard& standard, int segment, int pairPhase) {
  SegmentPlaces places;
  for (int m = 0; MacroblockPosition position : standard.SegmentPositions(segment, pairPhase)) {
    position.y -= pairPhase * standard.lines;
    places[m++] = position;
  }
  return places;
}

// Whether the segment is one of those that standard 2400 has to spare, outside the picture.
inline bool IsSpare(const SegmentPlaces& places) { return places[0].y == kSpareSlotY; }

}  // namespace da100
