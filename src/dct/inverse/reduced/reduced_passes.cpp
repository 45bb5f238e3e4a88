/*
 * Runs the row pass on each of the eight vertical frequencies, collects its four samples by
 * column, and runs the column pass on those four columns, with factors and shifts chosen by
 * component.
 */
#include "dct/inverse/reduced/reduced_passes.h"

namespace da100 {
namespace {

template <class Component>
HalfBlock TransformComponent(const Block<int16_t>& weighted) {
  std::array<Line<Exact>, kHalfSide> columns;
  for (int v = 0; v < kBlockSide; ++v) {
    std::array<Exact, Component::kPrescale.size()> row;
    for (size_t u = 0; u < row.size(); ++u) {
      const ReducedPrescale& prescale = Component::kPrescale[u];
      row[u] = MulHigh(Exact{weighted[kBlockSide * v + u]}, prescale.Value(v)) << prescale.after;
    }
    const auto samples = Component::RowPass(row);
    for (int x = 0; x < kHalfSide; ++x) columns[x][v] = samples[x];
  }

  HalfBlock block;
  for (int x = 0; x < kHalfSide; ++x) {
    const auto sums = ReducedColumnPass<Component>(columns[x]);
    for (int y = 0; y < kBlockSide; ++y) {
      // The offset includes half a unit, so the shift rounds to the nearest sample: for luma it is
      // 8 * kMidSample + 4, and a sum of 20 gives kMidSample + 3.
      block[y][x] = static_cast<int>((sums[y] + kReducedOffset<Component>) >> Component::kShift);
    }
  }
  return block;
}

}  // namespace

HalfBlock TransformToHalfWidth(const Block<int16_t>& weighted, bool luma) {
  return luma ? TransformComponent<ReducedLuma>(weighted) : TransformComponent<ReducedChroma>(weighted);
}

}  // namespace da100
