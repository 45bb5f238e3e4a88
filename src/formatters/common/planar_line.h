// One line of each component. The chroma lines are half as long as the luma line.
#pragma once

#include <cstddef>

namespace da100 {

template <class Sample>
struct PlanarLine {
  static PlanarLine From(void* y, void* cb, void* cr) {
    return {static_cast<Sample*>(y), static_cast<Sample*>(cb), static_cast<Sample*>(cr)};
  }
  PlanarLine operator+(size_t pixels) const { return {y + pixels, cb + pixels / 2, cr + pixels / 2}; }

  Sample* y;
  Sample* cb;
  Sample* cr;
};

}  // namespace da100
