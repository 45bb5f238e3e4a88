// The SIMD classes' way from R'G'B' to Y'CbCr, sixteen pixels at a time. The matrix and the chroma filter
// work on 16-bit words; only their results are rounded to the codec's depth and clipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/color_matrices.h"
#include "formatters/common/input/sample_levels.h"
#include "formatters/rgb_in/rgb_source.h"
#include "formatters/rgb_in/sse2_widening.h"

namespace da100 {

// A sum is a weighted sum of centred words, in a 32-bit lane. This gives its word, rounded, plus `bias`. The
// word of saturated chroma lies a little outside 0..65535.
template <int kShift = 0>
DA100_INLINE __m128i WordsOfSums(__m128i sums, int bias = 0) {
  const int offset = ((1 << (kWordBits - 1)) + bias) * kMatrixOne + kMatrixOne / 2;
  return _mm_srai_epi32(_mm_add_epi32(sums, Splat32(offset)), kMatrixShift + kShift);
}

// The two ways from sums to codes of `kBits`.
template <int kBits>
struct NearestCode {
  DA100_INLINE static __m128i Of(__m128i sums) {
    constexpr int kShift = kWordBits - kBits;
    return WordsOfSums<kShift>(sums, 1 << (kShift - 1));
  }
};

// Times 255/256, so that word 65535 is byte 255.
template <int kBits>
struct ScaledCode {
  DA100_INLINE static __m128i Of(__m128i sums) {
    const __m128i wide = _mm_slli_epi32(WordsOfSums(sums), kBits - kByteBits);
    return _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(wide, _mm_srai_epi32(wide, 8)), Splat32(128)), 8);
  }
};

// One row of the matrix. It takes care of the component order, and of alpha with a weight of 0.
class PixelWeights {
 public:
  PixelWeights(RgbWeights weights, PixelOrder order, ComponentPlaces places) {
    int16_t byPlace[4] = {};
    byPlace[order.red] = weights.red;
    byPlace[order.green] = weights.green;
    byPlace[order.blue] = weights.blue;
    first_ = SplatPair16(byPlace[places.first[0]], byPlace[places.first[1]]);
    second_ = SplatPair16(byPlace[places.second[0]], byPlace[places.second[1]]);
  }

  DA100_INLINE __m128i Sums(FourPixels pixels) const {
    return _mm_add_epi32(_mm_madd_epi16(pixels.first, first_), _mm_madd_epi16(pixels.second, second_));
  }

 private:
  __m128i first_, second_;
};

// The even or the odd ones of eight pixels.
template <int kFirst>
DA100_INLINE FourPixels EveryOther(FourPixels a, FourPixels b) {
  return {Pick32<kFirst, kFirst + 2, kFirst, kFirst + 2>(a.first, b.first),
          Pick32<kFirst, kFirst + 2, kFirst, kFirst + 2>(a.second, b.second)};
}

// Turns the sums of the even pixels into those of the 1-2-1 filter, four at a time. The first pixel stands in
// for its own left neighbour.
class TentFilter {
 public:
  template <bool kFirst>
  DA100_INLINE __m128i Next(__m128i evenSums, __m128i oddSums) {
    const __m128i even = Round(evenSums), odd = Round(oddSums);
    const __m128i before = kFirst ? Pick32<0, 0, 0, 0>(even, odd) : Pick32<3, 3, 0, 0>(lastOdd_, odd);
    const __m128i left = Pick32<0, 2, 1, 2>(before, odd);
    lastOdd_ = odd;
    const __m128i total = _mm_add_epi32(_mm_add_epi32(left, odd), _mm_add_epi32(even, even));
    return _mm_slli_epi32(_mm_srai_epi32(total, 2), kMatrixShift);
  }

 private:
  DA100_INLINE static __m128i Round(__m128i sums) {
    return _mm_srai_epi32(_mm_add_epi32(sums, Splat32(kMatrixOne / 2)), kMatrixShift);
  }

  __m128i lastOdd_ = _mm_setzero_si128();
};

template <class Widening, class Code, bool kTentFilter>
class RgbKernel {
 public:
  using Source = RgbSource<typename Widening::Component>;

  RgbKernel(RgbToYCbCrMatrix matrix, PixelOrder order, const SampleLevels& levels)
      : y_(matrix.y, order, Widening::kPlaces),
        cb_(matrix.cb, order, Widening::kPlaces),
        cr_(matrix.cr, order, Widening::kPlaces),
        levels_(levels) {}

  DA100_INLINE void Convert(const uint8_t* pixels, PlanarLine<int16_t> to) const {
    TentFilter cbFilter, crFilter;
    const ChromaSums left = ConvertHalf<true>(pixels, to.y, cbFilter, crFilter);
    const ChromaSums right =
        ConvertHalf<false>(pixels + 8 * Source::kPixelBytes, to.y + 8, cbFilter, crFilter);
    Store(to.cb, Samples(left.cb, right.cb, levels_.chroma));
    Store(to.cr, Samples(left.cr, right.cr, levels_.chroma));
  }

 private:
  struct ChromaSums {
    __m128i cb, cr;
  };

  template <bool kLeft>
  DA100_INLINE ChromaSums ConvertHalf(const uint8_t* pixels, int16_t* luma, TentFilter& cbFilter,
                                      TentFilter& crFilter) const {
    const FourPixels a = Widening::Read(pixels), b = Widening::Read(pixels + 4 * Source::kPixelBytes);
    Store(luma, Samples(y_.Sums(a), y_.Sums(b), levels_.luma));

    const FourPixels even = EveryOther<0>(a, b);
    if constexpr (!kTentFilter) return {cb_.Sums(even), cr_.Sums(even)};
    const FourPixels odd = EveryOther<1>(a, b);
    return {cbFilter.Next<kLeft>(cb_.Sums(even), cb_.Sums(odd)),
            crFilter.Next<kLeft>(cr_.Sums(even), cr_.Sums(odd))};
  }

  DA100_INLINE __m128i Samples(__m128i lowSums, __m128i highSums, SampleRange range) const {
    return levels_.Centre(range.Clip(_mm_packs_epi32(Code::Of(lowSums), Code::Of(highSums))));
  }

  PixelWeights y_, cb_, cr_;
  SampleLevels levels_;
};

template <class Widening, class TenBitCode = NearestCode<kCodeBits>,
          class EightBitCode = NearestCode<kByteBits>>
struct Sse2RgbReader {
  using Source = RgbSource<typename Widening::Component>;

  static constexpr auto Levels = Sse2Levels;

  static void Read(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels& levels) {
    const auto read = levels.bitDepth == kCodeBits
                          ? (from.tentFilter ? ReadAs<TenBitCode, true> : ReadAs<TenBitCode, false>)
                          : (from.tentFilter ? ReadAs<EightBitCode, true> : ReadAs<EightBitCode, false>);
    const size_t whole = pixels / kStep * kStep;
    read(from, whole, to, levels);

    if (const size_t rest = pixels / 2 * 2 - whole) {
      uint8_t scratch[kStep * Source::kPixelBytes] = {};
      StagedLine<int16_t, kStep> staged;
      std::memcpy(scratch, (from + whole).bytes, rest * Source::kPixelBytes);
      from.bytes = scratch;
      read(from, kStep, staged.Line(), levels);
      staged.Line().CopyTo(to + whole, rest);
    }
  }

 private:
  static constexpr size_t kStep = 16;

  template <class Code, bool kTentFilter>
  static void ReadAs(Source from, size_t pixels, PlanarLine<int16_t> to, const SampleLevels& levels) {
    const RgbKernel<Widening, Code, kTentFilter> kernel(RgbToYCbCr(from.matrix601), from.Order(), levels);
    for (size_t x = 0; x < pixels; x += kStep) kernel.Convert((from + x).bytes, to + x);
  }
};

}  // namespace da100
