// How the block gather and the 8-bit planes, which know no host layout, get their samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "formatters/common/planar_line.h"

namespace da100 {

inline constexpr size_t kRunPixels = 16;

struct PicturePlace {
  size_t x;
  uint32_t line;
};

struct HostRun {
  PicturePlace start;
  size_t pixels = kRunPixels;
  // The pixel before `start` in a row that consists of two runs.
  std::optional<PicturePlace> follows{};
};

using RunSamples = StagedLine<int16_t, kRunPixels>;
using ReadRun = std::function<RunSamples(const HostRun&)>;

}  // namespace da100
