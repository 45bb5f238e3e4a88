// Which magnitudes of a block a step leaves non-zero, by comparing bytes instead of quantising. No dead zone
// reaches 127, so larger magnitudes may be held to that.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "da100/bitstream/encode/quantizer_steps.h"
#include "da100/bitstream/encode/rate_parameters.h"
#include "dct/scan_order.h"
#include "platform/sse2.h"

namespace da100 {

// In every byte, the largest magnitude that a step turns to zero.
DA100_INLINE __m128i DeadZone(int stepIndex, int blockClass) {
  static constexpr auto kDeadZones = [] {
    std::array<std::array<std::array<int8_t, sizeof(__m128i)>, kClassCount>, kStepCount> zones{};
    for (int q = 0; q < kStepCount; ++q) {
      for (int c = 0; c < kClassCount; ++c) {
        int magnitude = 0;
        while (kEncodeQuantSteps[q].Quantize(magnitude + 1, Rounding(q, c)) == 0) ++magnitude;
        zones[q][c].fill(magnitude);
      }
    }
    return zones;
  }();
  return Load(&kDeadZones[stepIndex][blockClass]);
}

// A mask with a bit for each coefficient changes from natural to scan order a row at a time.
inline constexpr auto kScanMaskOfRow = [] {
  std::array<std::array<uint64_t, 256>, kBlockSide> masks{};
  for (int y = 0; y < kBlockSide; ++y) {
    for (unsigned row = 1; row < 256; ++row) {
      const int scanIndex = kZigZagScan[y * kBlockSide + std::countr_zero(row)];
      masks[y][row] = masks[y][row & (row - 1)] | uint64_t{1} << scanIndex;
    }
  }
  return masks;
}();

// A bit for each magnitude of a block that is above the dead zone, in scan order.
DA100_INLINE uint64_t SurvivorMask(const int8_t* magnitudes, __m128i deadZone) {
  uint64_t mask = 0;
  for (int y = 0; y < kBlockSide; y += 2) {
    const unsigned rows = _mm_movemask_epi8(_mm_cmpgt_epi8(Load(magnitudes + y * kBlockSide), deadZone));
    mask |= kScanMaskOfRow[y][rows & 0xFF] | kScanMaskOfRow[y + 1][rows >> 8];
  }
  return mask;
}

}  // namespace da100
