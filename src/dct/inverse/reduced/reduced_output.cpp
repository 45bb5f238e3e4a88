/*
 * Stores one transformed block in scalar code: both output functions walk the shown rows and take
 * each sample, clamped and times 16, from ReducedSample, which PackReducedBlock keeps at that
 * scale and PlaceReducedBlock cuts to the top eight bits.
 */
#include "dct/inverse/reduced/reduced_output.h"

#include <algorithm>

namespace da100 {
namespace {

// A sample of the reduced picture, times 16.
int ReducedSample(const HalfBlock& block, bool luma, const ReducedLines& lines, int x, int y) {
  const auto half = [&](int column, int row) {
    return std::clamp(block[lines.Source(row)][column], 0, kMaxSample);
  };
  if (!lines.quarter) return half(x, y) << kBlockOutputShift;
  if (!luma) return half(2 * x, 2 * y) << kBlockOutputShift;
  const int sum =
      half(2 * x, 2 * y) + half(2 * x + 1, 2 * y) + half(2 * x, 2 * y + 1) + half(2 * x + 1, 2 * y + 1);
  // Scaling before the division keeps the fraction of the mean: 100, 101, 101 and 101 sum to 403
  // and give 1612, which is 100.75 times 16.
  return (sum << kBlockOutputShift) / 4;
}

}  // namespace

void PackReducedBlock(const HalfBlock& block, bool luma, const ReducedLines& lines, int16_t* dst) {
  for (int y = 0; y < lines.Rows(); ++y) {
    int16_t* const row = dst + lines.PackedAt(y);
    for (int x = 0; x < lines.Width(); ++x) row[x] = Low16(ReducedSample(block, luma, lines, x, y));
  }
}

void PlaceReducedBlock(const HalfBlock& block, bool luma, const ReducedLines& lines, uint8_t* planes,
                       const BlockPlace& place) {
  for (int y = 0; y < lines.Rows(); ++y) {
    uint8_t* const row = planes + place.Row(y, lines.Rows());
    for (int x = 0; x < lines.Width(); ++x) {
      row[x] = static_cast<uint8_t>(ReducedSample(block, luma, lines, x, y) >>
                                    (kBlockOutputShift + kPlaneByteShift));
    }
  }
}

}  // namespace da100
