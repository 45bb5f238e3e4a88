#include "dct/inverse/column_weights.h"

namespace da100 {
namespace {

Line<Lanes16> ToColumns(const Block<uint16_t>& table) {
  Line<Lanes16> columns;
  for (int u = 0; u < kBlockSide; ++u) {
    Line<uint16_t> lanes;
    for (int n = 0; n < kBlockSide; ++n) lanes[n] = table[kBlockSide * kLaneFrequencies[n] + u];
    columns[u] = Load(lanes.data());
  }
  return columns;
}

}  // namespace

ColumnWeights::ColumnWeights(const Block<uint16_t>& table, int narrowScale, int maxLength)
    : weights_(ToColumns(table)), maxQuarterSquare_(maxLength * maxLength / 4), dcWeight_(table[0]) {
  // Limited products stay below 2^14, so that sixteen squares fit a lane. A factor too large for that is
  // replaced by one that lets no coefficient but 0 pass.
  constexpr int kLargestFactor = 4096;
  const int tooLong = maxLength + 1;

  Block<uint16_t> factors{};
  Block<uint16_t> limits{};
  for (int p = 1; p < kBlockSize; ++p) {
    const int factor = narrowScale * table[p] > kLargestFactor ? tooLong : narrowScale * table[p];
    factors[p] = static_cast<uint16_t>(factor);
    limits[p] = static_cast<uint16_t>(factor ? (tooLong + factor - 1) / factor : 0);
  }
  narrowFactors_ = ToColumns(factors);
  limits_ = ToColumns(limits);
}

}  // namespace da100
