// The SSE2 form of a polyphase filter, laid out at compile time from a constant descriptor.
//
// A multiply-add weighs four neighbouring pairs of samples, so each of its lanes sees the line two samples
// further on than the lane before. Four outputs that lie about two samples apart therefore share their loads:
// each lane gets the weights of its own output, moved by what is left of the distance.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>

#include "pipeline/resampler/filter_descriptor.h"
#include "platform/sse2.h"

namespace da100 {
namespace polyphase {

// The output that each lane works on.
using Lanes = std::array<int, 4>;

// The multiply-adds behind four outputs: number i weighs the eight samples from `start + 2 * i` on.
struct LaneWeights {
  static constexpr int kMaxCount = 9;
  int start = std::numeric_limits<int>::max();
  int count = 0;
  alignas(16) int16_t weights[kMaxCount][8] = {};
};

constexpr LaneWeights SpreadOverLanes(const FilterDescriptor& filter, Lanes outputs) {
  const auto forEachTap = [&](auto visit) {
    for (int lane = 0; lane < 4; ++lane) {
      for (int tap = 0; tap < filter.Taps(outputs[lane]); ++tap) {
        const int weight = filter.Weights(outputs[lane])[tap];
        if (weight != 0) visit(lane, filter.WindowStart(outputs[lane]) + tap - 2 * lane, weight);
      }
    }
  };
  LaneWeights spread;
  forEachTap([&](int, int position, int) { spread.start = std::min(spread.start, position); });
  forEachTap([&](int lane, int position, int weight) {
    const int offset = position - spread.start;
    spread.weights[offset / 2][2 * lane + offset % 2] = static_cast<int16_t>(weight);
    spread.count = std::max(spread.count, offset / 2 + 1);
  });
  return spread;
}

// Stores a0 b0 c0 a1 b1 c1 ... c7 as overlapping runs of four.
DA100_INLINE void StoreTriples(int16_t* out, __m128i a, __m128i b, __m128i c) {
  const auto storeFour = [](int16_t* to, __m128i ab, __m128i cc) {
    const __m128i low = _mm_unpacklo_epi32(ab, cc);   // a0 b0 c0 c0 a1 b1 c1 c1
    const __m128i high = _mm_unpackhi_epi32(ab, cc);  // a2 b2 c2 c2 a3 b3 c3 c3
    StoreLow(to, low);
    StoreHigh(to + 3, low);
    StoreLow(to + 6, high);
    StoreLow(to + 8, _mm_srli_si128(high, 6));
  };
  storeFour(out, _mm_unpacklo_epi16(a, b), _mm_unpacklo_epi16(c, c));
  storeFour(out + 12, _mm_unpackhi_epi16(a, b), _mm_unpackhi_epi16(c, c));
}

// Goes along a line in steps of four periods. It makes several passes where the weights of all the outputs
// would not fit in the registers.
template <const FilterDescriptor& kFilter, class Rule>
class Kernel {
  // How many outputs lie in two samples: 1 when narrowing, 2 for 4:3 and 3 for 3:2.
  static constexpr int kDensity = 2 * kFilter.phases / kFilter.inputsPerGroup;

  // After a period, every lane is back at the phase that it began with.
  static constexpr int kPeriodOutputs = std::lcm(4 * kDensity, kFilter.phases);
  static constexpr int kPeriodInputs = kPeriodOutputs / kFilter.phases * kFilter.inputsPerGroup;

 public:
  static constexpr int kStepInputs = 4 * kPeriodInputs;
  static constexpr int kStepOutputs = 4 * kPeriodOutputs;

  static void Run(const int16_t* line, int16_t* out, int steps) {
    if constexpr (kDensity == 1) {
      Narrow<0>(line, out, steps);
    } else if constexpr (kDensity == 2) {
      Repeat<WidenByThird>(line, out, steps);
    } else {
      Repeat<ParkMiddlePhase>(line, out, steps);
      Repeat<WidenByHalf>(line, out, steps);
    }
  }

 private:
  // Four outputs in each of four periods.
  struct Outputs {
    __m128i front;  // periods 0 and 1
    __m128i back;   // periods 2 and 3
  };

  template <auto kStep>
  DA100_INLINE static void Repeat(const int16_t* line, int16_t* out, int steps) {
    for (; steps > 0; --steps, line += kStepInputs, out += kStepOutputs) kStep(line, out);
  }

  template <int... kLanes>
  DA100_INLINE static Outputs Filter(const int16_t* line) {
    static constexpr LaneWeights kSpread = SpreadOverLanes(kFilter, {kLanes...});
    __m128i sums[4] = {};
#pragma GCC unroll 16
    for (int i = 0; i < kSpread.count; ++i) {
#pragma GCC unroll 4
      for (int period = 0; period < 4; ++period) {
        const __m128i samples = Load(line + period * kPeriodInputs + kSpread.start + 2 * i);
        sums[period] = _mm_add_epi32(sums[period], _mm_madd_epi16(samples, Load(kSpread.weights[i])));
      }
    }
    return {Rule::Finish(_mm_packs_epi32(Rule::Scale(sums[0]), Rule::Scale(sums[1]))),
            Rule::Finish(_mm_packs_epi32(Rule::Scale(sums[2]), Rule::Scale(sums[3])))};
  }

  // One pass for each four outputs of a period.
  template <int kFirst>
  DA100_INLINE static void Narrow(const int16_t* line, int16_t* out, int steps) {
    Repeat<NarrowFour<kFirst>>(line, out + kFirst, steps);
    if constexpr (kFirst + 4 < kPeriodOutputs) Narrow<kFirst + 4>(line, out, steps);
  }

  template <int kFirst>
  DA100_INLINE static void NarrowFour(const int16_t* line, int16_t* out) {
    const Outputs run = Filter<kFirst, kFirst + 1, kFirst + 2, kFirst + 3>(line);
    StoreLow(out, run.front);
    StoreHigh(out + kPeriodOutputs, run.front);
    StoreLow(out + 2 * kPeriodOutputs, run.back);
    StoreHigh(out + 3 * kPeriodOutputs, run.back);
  }

  DA100_INLINE static void WidenByThird(const int16_t* line, int16_t* out) {
    if constexpr (kFilter.CopiesFirstSample()) {
      // Output 4 is a single sample, which any lane reaches. Taking it last keeps the others' windows in
      // line.
      StoreInterleaved<_MM_SHUFFLE(2, 1, 0, 3)>(out, Filter<0, 2, 5, 7>(line), Filter<1, 3, 6, 4>(line));
    } else {
      StoreInterleaved<_MM_SHUFFLE(3, 2, 1, 0)>(out, Filter<0, 2, 4, 6>(line), Filter<1, 3, 5, 7>(line));
    }
  }

  // kOrder shuffles the last four outputs of each period.
  template <int kOrder>
  DA100_INLINE static void StoreInterleaved(int16_t* out, Outputs a, Outputs b) {
    Store(out, _mm_shufflehi_epi16(_mm_unpacklo_epi16(a.front, b.front), kOrder));
    Store(out + 8, _mm_shufflehi_epi16(_mm_unpackhi_epi16(a.front, b.front), kOrder));
    Store(out + 16, _mm_shufflehi_epi16(_mm_unpacklo_epi16(a.back, b.back), kOrder));
    Store(out + 24, _mm_shufflehi_epi16(_mm_unpackhi_epi16(a.back, b.back), kOrder));
  }

  // The second of three phases has a pass of its own, and waits in the step's outputs for the other two.
  DA100_INLINE static void ParkMiddlePhase(const int16_t* line, int16_t* out) {
    const Outputs b = Filter<1, 4, 7, 10>(line);
    Store(out, b.front);
    Store(out + 8, b.back);
  }

  DA100_INLINE static void WidenByHalf(const int16_t* line, int16_t* out) {
    const Outputs b{Load(out), Load(out + 8)};
    const Outputs c = Filter<2, 5, 8, 11>(line);
    const Outputs a = kFilter.CopiesFirstSample() ? EvenSamples(line) : Filter<0, 3, 6, 9>(line);
    StoreTriples(out, a.front, b.front, c.front);
    StoreTriples(out + 24, a.back, b.back, c.back);
  }

  DA100_INLINE static Outputs EvenSamples(const int16_t* line) {
    const auto four = [](const int16_t* from) { return _mm_madd_epi16(Load(from), SplatPair16(1, 0)); };
    return {Rule::Finish(_mm_packs_epi32(four(line), four(line + 8))),
            Rule::Finish(_mm_packs_epi32(four(line + 16), four(line + 24)))};
  }
};

}  // namespace polyphase

// Writes the first `count` outputs of a PaddedLine, and nothing after them. Rule::Scale brings four weighted
// sums to the scale of a sample, and Rule::Finish makes outputs of eight such values.
template <const FilterDescriptor& kFilter, class Rule>
void FilterPaddedLine(const int16_t* line, int16_t* out, int count) {
  using Kernel = polyphase::Kernel<kFilter, Rule>;
  const int steps = count / Kernel::kStepOutputs;
  Kernel::Run(line, out, steps);
  if (const int rest = count % Kernel::kStepOutputs; rest > 0) {
    int16_t last[Kernel::kStepOutputs];
    Kernel::Run(line + steps * Kernel::kStepInputs, last, 1);
    std::copy_n(last, rest, out + count - rest);
  }
}

}  // namespace da100
