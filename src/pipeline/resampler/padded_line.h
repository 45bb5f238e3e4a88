// A line of 16-bit samples with its edges repeated as far as the SSE2 filters reach.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace da100 {

template <int kCapacity>
class PaddedLine {
 public:
  int16_t* data() { return samples_.data() + kReach; }

  void RepeatEdges(int width) {
    const int16_t first = data()[0];
    const int16_t last = data()[width - 1];
    std::fill_n(data() - kReach, kReach, first);
    std::fill_n(data() + width, kReach, last);
  }

 private:
  static constexpr int kReach = 16;
  static constexpr int kLastStep = 64;  // read for the outputs that a partial last step drops
  alignas(16) std::array<int16_t, kReach + kCapacity + kReach + kLastStep> samples_{};
};

}  // namespace da100
