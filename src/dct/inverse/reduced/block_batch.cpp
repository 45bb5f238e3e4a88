/*
 * Writes the sample lines of a batch to the reduced planes or into the macroblock's own blocks.
 * WriteBatch picks one of four instances of Write, which takes the blocks in twos and hands each
 * pair to PlacePair or PackPair. Both fetch a row through ShownRow, which averages or thins it at
 * quarter resolution, and store its halves to the left and the right block. The lines must already
 * hold clamped samples, since no step here limits them to 10 bits.
 */
#include "dct/inverse/reduced/block_batch.h"

#include <cstring>

#include "dct/inverse/reduced/reduced_output.h"

namespace da100 {
namespace {

// A row of quarter resolution from two of half resolution, in lanes 0, 1 and 4, 5.
// Luma is averaged in 8 bits; chroma takes the first sample of every four.
DA100_INLINE Lanes16 QuarterRow(Lanes16 upper, Lanes16 lower, bool luma, bool frameDCT) {
  if (luma) {
    // With one field each line is cut to eight bits before the mean, otherwise after it: 402 and
    // 406 give (100 + 101) >> 1 = 100 the first way and 404 >> 2 = 101 the second.
    const Lanes16 bytes = frameDCT ? ((upper >> kPlaneByteShift) + (lower >> kPlaneByteShift)) >> 1
                                   : Average(upper, lower) >> kPlaneByteShift;
    // The 32-bit shift brings each odd column down to its even neighbour, so only the even lanes
    // hold a mean of four. The shift left returns to the 10-bit scale that the callers expect.
    upper = Average(bytes, _mm_srli_epi32(bytes.v, 16)) << kPlaneByteShift;
  }
  return ShuffleHigh16<0, 2, 1, 3>(ShuffleLow16<0, 2, 1, 3>(upper.v));
}

DA100_INLINE Lanes16 ShownRow(const Line<Lanes16>& pair, const ReducedLines& lines, bool luma, int y) {
  if (!lines.quarter) return pair[lines.Source(y)];
  return QuarterRow(pair[lines.Source(2 * y)], pair[lines.Source(2 * y + 1)], luma, lines.oneField);
}

// Stores the first `bytes` of either half of a vector.
DA100_INLINE void StoreHalves(__m128i halves, size_t bytes, void* left, void* right) {
  const int64_t low = _mm_cvtsi128_si64(halves);
  const int64_t high = _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves));
  std::memcpy(left, &low, bytes);
  std::memcpy(right, &high, bytes);
}

DA100_INLINE void PackPair(const Line<Lanes16>& pair, const ReducedLines& lines, bool luma, int16_t* left,
                           int16_t* right) {
  const int rows = lines.Rows();
  DA100_UNROLL
  for (int y = 0; y < rows; ++y) {
    const Lanes16 row = ShownRow(pair, lines, luma, y) << kBlockOutputShift;
    // For the last of an odd number of blocks both pointers are the same, and equal halves are
    // stored twice.
    StoreHalves(row.v, lines.Width() * sizeof(int16_t), left + lines.PackedAt(y), right + lines.PackedAt(y));
  }
}

DA100_INLINE void PlacePair(const Line<Lanes16>& pair, const ReducedLines& lines, bool luma, uint8_t* planes,
                            BlockPlace left, BlockPlace right) {
  const int rows = lines.Rows();
  DA100_UNROLL
  for (int y = 0; y < rows; ++y) {
    Lanes16 row = ShownRow(pair, lines, luma, y) >> kPlaneByteShift;
    if (luma && lines.quarter && lines.oneField) row = row & ~1;  // in the planes this mean keeps seven bits
    const __m128i bytes = _mm_packus_epi16(row.v, row.v);
    // Doubling the 32-bit groups puts the left block's four bytes at the start of the low half and
    // the right block's at the start of the high half.
    StoreHalves(_mm_unpacklo_epi32(bytes, bytes), lines.Width(), planes + left.Row(y, rows),
                planes + right.Row(y, rows));
  }
}

// The template's arguments make the shape of a block a constant.
template <bool kQuarter, bool kOneField>
void Write(const BlockBatch& batch, const DCTInitParams& params, const IDCTLayoutInfo& layout, void* dst) {
  const ReducedLines lines = {kQuarter, kOneField, ShowsSecondField(params.fieldOrder)};
  const bool luma = batch.type == kBlockLuma;
  if (params.directPlanes) {
    const MacroblockPlacement placement(ReducedPlanes(params), layout.byteOffset, layout);
    for (int n = 0; n < batch.count; n += 2) {
      PlacePair(batch.lines[n / 2], lines, luma, static_cast<uint8_t*>(dst),
                placement.Place(batch.slots[n], batch.type),
                placement.Place(batch.slots[batch.Partner(n)], batch.type));
    }
  } else {
    const auto block = [&](int n) { return static_cast<int16_t*>(dst) + batch.slots[n] * kBlockSize; };
    for (int n = 0; n < batch.count; n += 2) {
      PackPair(batch.lines[n / 2], lines, luma, block(n), block(batch.Partner(n)));
    }
  }
}

}  // namespace

void WriteBatch(const BlockBatch& batch, const DCTInitParams& params, const IDCTLayoutInfo& layout,
                void* dst) {
  const ReducedLines lines = ReducedLines::Of(params, layout.fieldDCT);
  const auto write = lines.quarter ? (lines.oneField ? Write<true, true> : Write<true, false>)
                                   : (lines.oneField ? Write<false, true> : Write<false, false>);
  write(batch, params, layout, dst);
}

}  // namespace da100
