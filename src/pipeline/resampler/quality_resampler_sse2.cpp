/*
 * Rounds a source line to multiples of 4, then runs it through a filter that the ratio fixes at
 * compile time. The rounded samples go both back into the source and into extendedLine_, which is
 * padded at its ends and is what the filter reads. Since extendedLine_ belongs to the object,
 * calls on one object must not overlap in time. Widening takes the samples as centred on
 * DecodedMid(), narrowing as centred on zero.
 */
#include "pipeline/resampler/polyphase_sse2.h"
#include "pipeline/resampler/quality_resampler.h"

namespace da100 {
namespace {

DA100_INLINE __m128i DownToMultipleOf4(__m128i v) { return _mm_and_si128(v, Splat16(~3)); }

// Requantise(sample - mid). A negative value is lowered by one, so that its halves go away from zero.
DA100_INLINE __m128i RequantiseEight(__m128i samples, int mid) {
  const __m128i limited = Clamp16(samples, mid + kResampleMin, mid + kResampleMax);
  // The comparison gives -1 in lanes below `mid`. A distance of -2 thus becomes -3, then -1 once 2
  // is added, and -4 when rounded down, mirroring +2, which becomes 4.
  const __m128i lowered = _mm_add_epi16(limited, _mm_cmplt_epi16(limited, Splat16(mid)));
  return DownToMultipleOf4(_mm_add_epi16(lowered, Splat16(2 - mid)));
}

// Requantises a line in place, and copies the result.
void RequantiseLine(int16_t* line, int mid, int width, int16_t* copy) {
  int i = 0;
  for (; i + 8 <= width; i += 8) {
    const __m128i samples = RequantiseEight(Load(line + i), mid);
    Store(line + i, samples);
    Store(copy + i, samples);
  }
  for (; i < width; ++i) copy[i] = line[i] = static_cast<int16_t>(Requantise(line[i] - mid));
}

// QualityOutput in two steps: down to a 10-bit value, then to the nearest multiple of 4.
template <const ResampleOutput& kOutput>
struct QualityRule {
  DA100_INLINE static __m128i Scale(__m128i sums) {
    // The sign shift is -1 for a negative sum, which matters only to exact multiples of 1 <<
    // kWeightBits: those end one value lower.
    const __m128i lowered = _mm_add_epi32(sums, _mm_srai_epi32(sums, 31));
    return _mm_srai_epi32(lowered, kWeightBits);
  }
  DA100_INLINE static __m128i Finish(__m128i values) {
    // Halves go upwards here, unlike in RequantiseEight: with a mid of zero, 6 becomes 8 but -6
    // becomes -4.
    const __m128i rounded = DownToMultipleOf4(_mm_add_epi16(values, Splat16(2 + kOutput.mid)));
    return Clamp16(rounded, kResampleMin + kOutput.mid, kOutput.max + kOutput.mid);
  }
};

}  // namespace

template <const FilterDescriptor& kFilter, const ResampleOutput& kOutput>
StageStatus COptQualityPolyLine::FilterLineSse2(int16_t* src, int srcMid, int16_t* dst, ResamplePlane plane) {
  if (!Ready()) return kStageNotSupported;
  RequantiseLine(src, srcMid, SrcWidth(plane), extendedLine_.data());
  // Padding has to follow the rounding, so that it repeats rounded samples.
  extendedLine_.RepeatEdges(SrcWidth(plane));
  FilterPaddedLine<kFilter, QualityRule<kOutput>>(extendedLine_.data(), dst, OutputCount(kFilter, plane));
  return kStageOk;
}

StageStatus COptQualityPolyLine::UpsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane,
                                              const FilterDescriptor* /*filter*/, uint32_t ratioMode) {
  switch (ratioMode) {
    case RR_1440To1920:
    case RR_960To1280: return FilterLineSse2<kFilterUp4to3, kWidenedOutput>(src, DecodedMid(), dst, plane);
    case RR_1280To1920:
      return FilterLineSse2<kFilterUp3to2Luma, kWidenedOutput>(src, DecodedMid(), dst, plane);
    default: return kStageOk;
  }
}

StageStatus COptQualityPolyLine::DownsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane,
                                                const FilterDescriptor* /*filter*/, uint32_t ratioMode) {
  switch (ratioMode) {
    case RR_1440To1920:
    case RR_960To1280: return FilterLineSse2<kFilterDown3to4, kNarrowedOutput>(src, 0, dst, plane);
    case RR_1280To1920: return FilterLineSse2<kFilterDown2to3Luma, kNarrowedOutput>(src, 0, dst, plane);
    default: return kStageOk;
  }
}

}  // namespace da100
