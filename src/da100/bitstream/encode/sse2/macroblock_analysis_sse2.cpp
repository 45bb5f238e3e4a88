/*
 * Measures the same things as the scalar analysis, but a row of eight values at a time. Only the
 * measuring differs: the class decisions are shared functions, fed with the same numbers. The
 * order of calls is the same too, with the DCT mode and pixel classes taken from samples and the
 * block classes from the coefficients that replace them.
 */
#include "da100/bitstream/encode/block_classes.h"
#include "da100/bitstream/encode/macroblock_analysis.h"
#include "platform/sse2.h"

namespace da100 {
namespace {

DA100_INLINE __m128i Row(const MacroblockRecord& record, int block, int y) {
  return Load(&record.Block(block)[y * kBlockSide]);
}

DA100_INLINE __m128i Levels(const MacroblockRecord& record, int block, int y) {
  return _mm_srai_epi16(Row(record, block, y), kLevelShift);
}

DA100_INLINE int CountAbove(const MacroblockRecord& record, int block, int level) {
  // Comparing with the largest sample that still fails saves shifting every row. If the shift were
  // 2, level 47 would give 191, which shifts down to 47 and fails, while 192 gives 48 and passes.
  const __m128i limit = Splat16(((level + 1) << kLevelShift) - 1);
  __m128i counts = _mm_setzero_si128();
  for (int y = 0; y < kBlockSide; ++y) {
    // A true comparison is -1, so subtracting it counts one. No lane exceeds 8, which leaves the
    // upper bytes zero and lets a sum of bytes give the total.
    counts = _mm_sub_epi16(counts, _mm_cmpgt_epi16(Row(record, block, y), limit));
  }
  return SumOfBytes(counts);
}

DA100_INLINE int ClassifyLuma(const RateParameters& rate, const MacroblockRecord& record, int block) {
  // The extremes are kept for each column and reduced to one value at the end. Shifting only that
  // value is enough, because a shift never changes the order of samples.
  __m128i min = Row(record, block, 0);
  __m128i max = min;
  for (int y = 1; y < kBlockSide; ++y) {
    min = _mm_min_epi16(min, Row(record, block, y));
    max = _mm_max_epi16(max, Row(record, block, y));
  }
  return LumaPixelClass(rate, SmallestLane16(min) >> kLevelShift, LargestLane16(max) >> kLevelShift,
                        record.flags[block].m0);
}

// The activity of an AC coefficient fits a byte, so two rows go in a vector and PSADBW does the sums.
DA100_INLINE BlockActivity MeasureActivity(const MacroblockRecord& record, int block) {
  const __m128i zero = _mm_setzero_si128();
  // One less than the threshold, so that a saturating subtraction leaves something only where the
  // threshold is reached.
  const __m128i belowTexture = _mm_set1_epi8(TextureThreshold(block) - 1);
  const auto amounts = [&](int y) { return _mm_srli_epi16(Abs16(Row(record, block, y)), kActivityShift); };

  __m128i sums = zero, edgeSums = zero, textures = zero, peaks = zero;
  for (int y = 0; y < kBlockSide; y += 2) {
    // Clearing the first lane keeps the DC value out of every measure.
    const __m128i upper = y == 0 ? _mm_insert_epi16(amounts(y), 0, 0) : amounts(y);
    const __m128i bytes = _mm_packus_epi16(upper, amounts(y + 1));
    const __m128i texture = _mm_and_si128(bytes, Load(&kClassMask[y * kBlockSide]));
    sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
    // Where the mask is set both bytes are equal and differ by 0. Elsewhere the second is 0 and
    // the whole amount counts. This needs mask bytes that are either all ones or zero.
    edgeSums = _mm_add_epi32(edgeSums, _mm_sad_epu8(bytes, texture));  // all but the texture
    // With a threshold of 5, an amount of 9 leaves 5 and is held to 1, 5 leaves 1, and 4 leaves 0.
    // Each byte gains at most 1 in each of four turns, so it cannot overflow.
    textures = _mm_add_epi8(textures, _mm_min_epu8(_mm_subs_epu8(texture, belowTexture), _mm_set1_epi8(1)));
    peaks = _mm_max_epu8(peaks, bytes);
  }
  // PSADBW leaves one sum in each 64-bit half. Four turns of eight bytes reach at most 8160, so
  // the low word of the upper half holds all of its sum.
  const auto total = [](__m128i halves) { return _mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4); };
  // An amount above the peak limit is lifted to 128 or more, which sets the top bit that the byte
  // mask collects. Saturation stops large amounts from wrapping back below it.
  const __m128i peakedInTopBit = _mm_adds_epu8(peaks, _mm_set1_epi8(INT8_MAX - kPeakActivity));
  return {.dc = record.Block(block)[0],
          .sum = total(sums),
          .edgeSum = total(edgeSums),
          .textureCount = SumOfBytes(textures),
          .peaked = _mm_movemask_epi8(peakedInTopBit) != 0};
}

}  // namespace

bool ChooseDCTModeSSE2(const MacroblockRecord& record, int fieldBias) {
  __m128i excess = _mm_setzero_si128();  // in each column, between the fields less within them
  // The left and right eight columns share the same lanes. Only the total over all columns is
  // compared, so mixing them does not change the result.
  for (int half = 0; half < 2; ++half) {
    const auto alternation = [&](int first, int gap) {
      __m128i sum = _mm_setzero_si128();
      for (int i = 0, y = first; i < kBlockSide; ++i, y += gap) {
        // The same alternating sum as in the scalar form, for eight columns at once. Its sign is
        // dropped in each lane before columns are added, or opposite columns would cancel.
        sum = _mm_sub_epi16(Levels(record, y / kBlockSide * 2 + half, y % kBlockSide), sum);
      }
      return Abs16(sum);
    };
    excess = _mm_add_epi16(excess, _mm_add_epi16(alternation(0, 1), alternation(kBlockSide, 1)));
    excess = _mm_sub_epi16(excess, _mm_add_epi16(alternation(0, 2), alternation(1, 2)));
  }
  return SumOfLanes16(excess) > fieldBias;
}

void ClassifyPixelsSSE2(const RateParameters& rate, MacroblockRecord& record) {
  for (int b = 0; b < kFirstCrBlock; ++b) record.flags[b].pixelClass = ClassifyLuma(rate, record, b);
  for (int b = kFirstCrBlock; b < kFirstCbBlock; ++b) {
    record.flags[b].pixelClass =
        CrPixelClass(rate, CountAbove(record, b, rate.crHighLevel), CountAbove(record, b, rate.crLowLevel));
  }
  for (int b = kFirstCbBlock; b < kBlocksPerMacroblock; ++b) {
    record.flags[b].pixelClass = CbPixelClass(rate, CountAbove(record, b, rate.cbHighLevel));
  }
}

void ClassifyBlocksSSE2(const RateParameters& rate, MacroblockRecord& record) {
  for (int b = 0; b < kBlocksPerMacroblock; ++b) {
    BlockFlags& flags = record.flags[b];
    // The pixel class is read from the flags, so the pixels must have been classed before the
    // transform.
    flags.blockClass = BlockClass(rate, b, flags.pixelClass, MeasureActivity(record, b));
  }
}

}  // namespace da100
