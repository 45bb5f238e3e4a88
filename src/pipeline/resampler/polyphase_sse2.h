// The SSE2 form of a polyphase filter, unrolled from a constant descriptor.
//
// A multiply-add weighs four neighbouring pairs of samples, so each of its lanes sees the line two samples
// further on than the lane before. Four outputs that lie about two samples apart therefore share their loads:
// each lane gets the weights of its own output, moved by what is left of the distance.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "pipeline/resampler/filter_descriptor.h"
#include "platform/sse2.h"

namespace da100 {
namespace polyphase {

// The multiply-adds behind four outputs: number i weighs the eight samples from `start + 2 * i` on.
struct LaneWeights {
  static constexpr int kMaxCount = 10;
  int start = std::numeric_limits<int>::max();
  int count = 0;
  alignas(16) int16_t weights[kMaxCount][8] = {};
};

constexpr LaneWeights SpreadOverLanes(const FilterDescriptor& filter, int first, int step) {
  const auto forEachTap = [&](auto visit) {
    for (int lane = 0; lane < 4; ++lane) {
      const int output = first + lane * step;
      for (int tap = 0; tap < filter.Taps(output); ++tap) {
        const int weight = filter.Weights(output)[tap];
        if (weight != 0) visit(lane, filter.WindowStart(output) + tap - 2 * lane, weight);
      }
    }
  };
  LaneWeights lanes;
  forEachTap([&](int, int position, int) { lanes.start = std::min(lanes.start, position); });
  forEachTap([&](int lane, int position, int weight) {
    const int offset = position - lanes.start;
    lanes.weights[offset / 2][2 * lane + offset % 2] = static_cast<int16_t>(weight);
    lanes.count = std::max(lanes.count, offset / 2 + 1);
  });
  return lanes;
}

// The weighted sums behind outputs kFirst, kFirst + kStep, kFirst + 2 kStep and kFirst + 3 kStep.
template <const FilterDescriptor& kFilter, int kFirst, int kStep>
DA100_INLINE __m128i FourSums(const int16_t* line) {
  static constexpr LaneWeights kLanes = SpreadOverLanes(kFilter, kFirst % kFilter.phases, kStep);
  const int16_t* samples = line + kFirst / kFilter.phases * kFilter.inputsPerGroup + kLanes.start;
  __m128i sums = _mm_setzero_si128();
#pragma GCC unroll 16
  for (int i = 0; i < kLanes.count; ++i) {
    sums = _mm_add_epi32(sums, _mm_madd_epi16(Load(samples + 2 * i), Load(kLanes.weights[i])));
  }
  return sums;
}

// Outputs kFirst, kFirst + kStep, ... kFirst + 7 kStep.
template <const FilterDescriptor& kFilter, class Rule, int kFirst, int kStep>
DA100_INLINE __m128i EightOutputs(const int16_t* line) {
  return Rule::Finish(_mm_packs_epi32(Rule::Scale(FourSums<kFilter, kFirst, kStep>(line)),
                                      Rule::Scale(FourSums<kFilter, kFirst + 4 * kStep, kStep>(line))));
}

// Stores a0 b0 c0 a1 b1 c1 ... c7, and one sample more.
DA100_INLINE void StoreTriples(int16_t* out, __m128i a, __m128i b, __m128i c) {
  const auto storeFour = [](int16_t* to, __m128i ab, __m128i cc) {
    const __m128i low = _mm_unpacklo_epi32(ab, cc);
    const __m128i high = _mm_unpackhi_epi32(ab, cc);
    StoreLow(to, low);
    StoreHigh(to + 3, low);
    StoreLow(to + 6, high);
    StoreHigh(to + 9, high);
  };
  storeFour(out, _mm_unpacklo_epi16(a, b), _mm_unpacklo_epi16(c, c));
  storeFour(out + 12, _mm_unpackhi_epi16(a, b), _mm_unpackhi_epi16(c, c));
}

// One step of a filter: a whole number of groups that fills whole vectors.
template <const FilterDescriptor& kFilter, class Rule>
struct Step {
  // How many outputs lie in two samples: 1 when narrowing, 2 for 4:3 and 3 for 3:2.
  static constexpr int kInterleave = 2 * kFilter.phases / kFilter.inputsPerGroup;
  static constexpr int kOutputs = kFilter.phases == 3 ? 24 : 16;
  static constexpr int kInputs = kOutputs / kFilter.phases * kFilter.inputsPerGroup;
  static constexpr int kStored = kOutputs + (kInterleave == 3 ? 1 : 0);

  template <int kFirst>
  DA100_INLINE static __m128i Eight(const int16_t* line) {
    return EightOutputs<kFilter, Rule, kFirst, kInterleave>(line);
  }

  DA100_INLINE static void Run(const int16_t* line, int16_t* out) {
    if constexpr (kInterleave == 3) {
      StoreTriples(out, Eight<0>(line), Eight<1>(line), Eight<2>(line));
    } else if constexpr (kInterleave == 2) {
      const __m128i even = Eight<0>(line);
      const __m128i odd = Eight<1>(line);
      Store(out, _mm_unpacklo_epi16(even, odd));
      Store(out + 8, _mm_unpackhi_epi16(even, odd));
    } else {
      Store(out, Eight<0>(line));
      Store(out + 8, Eight<8>(line));
      if constexpr (kOutputs == 24) Store(out + 16, Eight<16>(line));
    }
  }
};

}  // namespace polyphase

// Writes the first `count` outputs of a PaddedLine, and nothing after them. Rule::Scale brings four sums
// within 16 bits, and Rule::Finish makes outputs of eight of those.
template <const FilterDescriptor& kFilter, class Rule>
void FilterPaddedLine(const int16_t* line, int16_t* out, int count) {
  using Step = polyphase::Step<kFilter, Rule>;
  for (; count >= Step::kStored; count -= Step::kOutputs) {
    Step::Run(line, out);
    line += Step::kInputs;
    out += Step::kOutputs;
  }
  if (count > 0) {
    int16_t last[Step::kStored];
    Step::Run(line, last);
    std::copy_n(last, count, out);
  }
}

}  // namespace da100
