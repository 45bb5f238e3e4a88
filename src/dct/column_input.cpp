#include "dct/column_input.h"

#include <algorithm>

namespace da100 {

Line<Lanes16> ToColumns(const Block<uint16_t>& table) {
  Line<Lanes16> columns;
  for (int u = 0; u < kBlockSide; ++u) {
    Line<uint16_t> lanes;
    for (int n = 0; n < kBlockSide; ++n) lanes[n] = table[kBlockSide * kLaneFrequencies[n] + u];
    columns[u] = Load(lanes.data());
  }
  return columns;
}

NarrowWeights::NarrowWeights(const Block<uint16_t>& weights, int scale, int maxLength)
    : maxQuarterSquare_(maxLength * maxLength / 4) {
  // Limited products stay below 2^14, so that sixteen squares fit a lane. Where the weight alone would pass
  // that, it is raised to one that lets no coefficient but 0 through.
  constexpr int kLargestFactor = 4096;
  const int tooLong = maxLength + 1;

  Block<uint16_t> factors{};
  Block<uint16_t> limits{};
  for (int p = 1; p < kBlockSize; ++p) {
    const int factor = scale * weights[p] > kLargestFactor ? tooLong : scale * weights[p];
    factors[p] = static_cast<uint16_t>(factor);
    limits[p] = static_cast<uint16_t>(factor ? (tooLong + factor - 1) / factor : 0);
  }
  factors_ = ToColumns(factors);
  highest_ = ToColumns(limits);
  std::ranges::transform(highest_, lowest_.begin(), [](Lanes16 limit) { return 0 - limit; });
}

}  // namespace da100
