// The order in which the drivers work through a frame's video segments, which has no bearing on the result.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <tuple>

#include "da100/segment_places.h"

namespace da100 {

// By the place of their first macroblock, and not as the frame stores them. The other four then lie beside
// those of the segment before too, so that a worker finishes the cache lines that it has started, and seldom
// shares one with another worker.
class SegmentOrder {
 public:
  explicit SegmentOrder(const VideoStandard& standard) {
    const auto place = [&](int segment) {
      const MacroblockPosition first = PlaceSegment(standard, segment, 0)[0];
      return std::tuple(first.y, first.x, segment);
    };
    const auto end = segments_.begin() + standard.Segments();
    std::iota(segments_.begin(), end, 0);
    std::ranges::sort(segments_.begin(), end, {}, place);
  }

  int operator[](int turn) const { return segments_[turn]; }

 private:
  static constexpr int kMostSegments = FindVideoStandard(kStandard1080i50)->Segments();

  std::array<uint16_t, kMostSegments> segments_{};
};

}  // namespace da100
