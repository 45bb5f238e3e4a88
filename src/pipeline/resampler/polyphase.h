// The plain form of a polyphase filter, for any descriptor and any kind of sample.
#pragma once

#include <algorithm>
#include <cstdint>

#include "pipeline/resampler/filter_descriptor.h"

namespace da100 {

// A line that repeats its first and last sample without end, as a function of the position.
template <class Sample>
auto Extended(const Sample* line, int width) {
  return [line, width](int position) -> int { return line[std::clamp(position, 0, width - 1)]; };
}

// The weighted sum behind output number `output` of a line.
template <class Line>
int32_t WeightedSum(const FilterDescriptor& filter, Line line, int output) {
  const int start = filter.WindowStart(output);
  const int taps = filter.Taps(output);
  const int32_t* weights = filter.Weights(output);
  int32_t sum = 0;
  for (int tap = 0; tap < taps; ++tap) sum += weights[tap] * line(start + tap);
  return sum;
}

// value / 2^bits to the nearest integer, halves away from zero.
constexpr int32_t RoundAway(int32_t value, int bits) {
  return (value + (1 << (bits - 1)) - (value < 0 ? 1 : 0)) >> bits;
}

// sum / 2^bits to the nearest byte, halves up.
constexpr uint8_t RoundToByte(int32_t sum, int bits) {
  return static_cast<uint8_t>(std::clamp((sum + (1 << (bits - 1))) >> bits, 0, 255));
}

}  // namespace da100
