// How the SIMD inverse transforms read a block: a vector for each horizontal frequency u, with the vertical
// frequencies in its lanes.
#pragma once

#include <cstdint>

#include "dct/lanes.h"
#include "dct/scan_order.h"

namespace da100 {

// The vertical frequency in each lane. This order is the cheapest to gather from the scan.
constexpr Line<int> kLaneFrequencies = {0, 2, 4, 6, 1, 3, 5, 7};

// Coefficients (u, v) and (u + 1, v - 1), for an odd v, are neighbours in the scan: in this order if u is
// odd, else reversed. Loads the two, or at the block's left and right edge the one that exists.
DA100_INLINE __m128i LoadNeighbours(const int16_t* scanned, int u, int v) {
  const int first =
      u < 0 ? kZigZagScan[kBlockSide * (v - 1)] - 1 : kZigZagScan[kBlockSide * v + u] - (u % 2 == 0);
  if (first < 0) return _mm_slli_epi32(_mm_loadu_si32(scanned), 16);
  if (first == kBlockSize - 1) return _mm_srli_epi32(_mm_loadu_si32(scanned + first - 1), 16);
  return _mm_loadu_si32(scanned + first);
}

// The odd frequencies of column u in one half, and the even ones of column u + 1 in the other.
DA100_INLINE __m128i GatherNeighbours(const int16_t* scanned, int u) {
  return _mm_unpacklo_epi32(_mm_unpacklo_epi16(LoadNeighbours(scanned, u, 1), LoadNeighbours(scanned, u, 3)),
                            _mm_unpacklo_epi16(LoadNeighbours(scanned, u, 5), LoadNeighbours(scanned, u, 7)));
}

// The first kColumns columns of a block in scan order.
template <size_t kColumns = kBlockSide>
DA100_INLINE std::array<Lanes16, kColumns> GatherColumns(const int16_t* scanned) {
  std::array<Lanes16, kColumns> columns;
  __m128i even = GatherNeighbours(scanned, -1);
  DA100_UNROLL
  for (int u = 0; u < int{kColumns}; ++u) {
    const __m128i odd = GatherNeighbours(scanned, u);
    columns[u] = u % 2 ? _mm_unpacklo_epi64(even, odd) : _mm_unpackhi_epi64(even, odd);
    even = odd;
  }
  return columns;
}

// Turns eight such vectors into a vector for each vertical frequency.
DA100_INLINE Line<Lanes16> ToRows(const Line<Lanes16>& columns) {
  const Line<Lanes16> lanes = Transpose(columns);
  Line<Lanes16> rows;
  DA100_UNROLL
  for (int n = 0; n < kBlockSide; ++n) rows[kLaneFrequencies[n]] = lanes[n];
  return rows;
}

// One value for the lanes of the prescaled frequencies, 0 and 4, and one for the rest.
DA100_INLINE Lanes16 ByFrequency(int prescaled, int other) {
  const int16_t a = Low16(prescaled), b = Low16(other);
  return _mm_setr_epi16(a, b, a, b, b, b, b, b);
}

}  // namespace da100
