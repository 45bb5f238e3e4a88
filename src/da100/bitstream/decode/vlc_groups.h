// Decodes several short codes with one lookup, which gives their coefficients as a vector.
#pragma once

#include <array>
#include <cstdint>

namespace da100 {

// A group is the whole codes at the start of a window, as many as keep their coefficients within one span of
// scan positions. An end-of-block code closes it. Each field is a table of its own, so that the one which
// the next lookup waits for stays in the nearest cache.
struct VLCGroups {
  static constexpr int kWindowBits = 12;
  static constexpr int kSpan = 8;

  template <class T>
  using ByWindow = std::array<T, 1 << kWindowBits>;

  ByWindow<uint8_t> length;
  ByWindow<uint8_t> skip;     // the zeros before the span; more than a block has, if no code is whole
  ByWindow<uint8_t> advance;  // the scan positions covered; with an end-of-block code, more than a block has
  ByWindow<std::array<int8_t, kSpan>> amplitudes;
};

extern const VLCGroups kVLCGroups;

}  // namespace da100
