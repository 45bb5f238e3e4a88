// One line of each component. The chroma lines are half as long as the luma line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace da100 {

// The SSE2 kernels take a line in groups of this many pixels.
inline constexpr size_t kGroupPixels = 16;

template <class Sample>
struct PlanarLine {
  static PlanarLine From(void* y, void* cb, void* cr) {
    return {static_cast<Sample*>(y), static_cast<Sample*>(cb), static_cast<Sample*>(cr)};
  }
  PlanarLine operator+(size_t pixels) const { return {y + pixels, cb + pixels / 2, cr + pixels / 2}; }
  operator PlanarLine<const Sample>() const requires(!std::is_const_v<Sample>) { return {y, cb, cr}; }

  void CopyTo(PlanarLine<std::remove_const_t<Sample>> to, size_t pixels) const {
    std::copy_n(y, pixels, to.y);
    std::copy_n(cb, pixels / 2, to.cb);
    std::copy_n(cr, pixels / 2, to.cr);
  }

  Sample* y;
  Sample* cb;
  Sample* cr;
};

// Room for a short piece of a line.
template <class Sample, size_t kPixels>
struct StagedLine {
  PlanarLine<Sample> Line() { return {y, cb, cr}; }

  Sample y[kPixels] = {};
  Sample cb[kPixels / 2] = {};
  Sample cr[kPixels / 2] = {};
};

}  // namespace da100
