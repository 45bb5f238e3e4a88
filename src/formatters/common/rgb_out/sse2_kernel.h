// Y'CbCr to R'G'B', 16 pixels at once, with the results of FineKernel. It hands an encoder sums: levels with
// kMatrixShift fraction bits, rounding added, not yet clamped. The encoder has
//   kSumBias                           what it wants added to each level,
//   __m128i Encode(__m128i, __m128i)   eight sums to eight components in 16-bit lanes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formatters/common/color_matrices.h"
#include "formatters/common/rgb_out/plain_kernels.h"
#include "formatters/common/rgb_out/rgb_pixel.h"
#include "formatters/common/rgb_out/sse2_interleave.h"
#include "pipeline/formatter_info.h"
#include "platform/sse2.h"

namespace da100 {

// What the encoders of 16-bit components share.
struct WordEncoder {
  using Component = uint16_t;

  // SSE2 can only saturate to signed words, so the levels are centred until then.
  static constexpr int kSumBias = -0x8000;

  DA100_INLINE static __m128i Levels(__m128i lowSums, __m128i highSums) {
    const __m128i centred =
        _mm_packs_epi32(_mm_srai_epi32(lowSums, kMatrixShift), _mm_srai_epi32(highSums, kMatrixShift));
    return _mm_xor_si128(centred, Splat16(0x8000));
  }
};

// The levels of 16 pixels. Those of chroma are even, so that the mean of two is exact.
struct YCbCrGroup {
  template <int kShiftToLevel>
  DA100_INLINE static YCbCrGroup From(const uint16_t* leftLuma, const uint16_t* rightLuma, const uint16_t* cb,
                                      const uint16_t* cr) {
    const auto levels = [](const uint16_t* samples) { return _mm_slli_epi16(Load(samples), kShiftToLevel); };
    return {levels(leftLuma), levels(rightLuma), levels(cb), levels(cr)};
  }

  __m128i leftLuma, rightLuma, cb, cr;
};

// Writes opaque pixels in the order ARGB or BGRA.
template <class Encoder>
class Sse2Kernel {
 public:
  static constexpr size_t kPixelBytes = kRgbPixelBytes<Encoder>;

  explicit Sse2Kernel(const FormatterInfo_t& info)
      : Sse2Kernel(YCbCrToRgb(info.matrix601), info.componentOrder == CCO_ARGB) {}

  DA100_INLINE void ConvertGroup(const YCbCrGroup& group, uint8_t* pixels) const {
    // From here on a 32-bit lane holds the Cb and Cr of a pair. The last pair is its own successor.
    const __m128i left = _mm_unpacklo_epi16(group.cb, group.cr);
    const __m128i right = _mm_unpackhi_epi16(group.cb, group.cr);
    const __m128i leftNext = _mm_or_si128(_mm_srli_si128(left, 4), _mm_slli_si128(right, 12));
    const __m128i rightNext = Shuffle32<1, 2, 3, 3>(right);

    // Converting both halves before storing either lets their long chains overlap.
    const EightPixels first =
        ConvertEight(group.leftLuma, Centred(left), Centred(_mm_avg_epu16(left, leftNext)));
    const EightPixels second =
        ConvertEight(group.rightLuma, Centred(right), Centred(_mm_avg_epu16(right, rightNext)));
    StoreEight(first, pixels);
    StoreEight(second, pixels + 8 * kPixelBytes);
  }

  // The slower way, for levels that do not lie ready in memory or do not fill a group. `first` starts a
  // group.
  template <class Levels>
  void ConvertGathered(const Levels& levels, size_t first, size_t end, uint8_t* row) const {
    for (size_t x = first; x < end; x += kGroupPixels) {
      const size_t count = std::min(kGroupPixels, end - x);
      uint8_t pixels[kGroupPixels * kPixelBytes];
      ConvertGroup(Gather(levels, x, x + count - 1), pixels);
      std::memcpy(row + x * kPixelBytes, pixels, count * kPixelBytes);
    }
  }

 private:
  Sse2Kernel(const YCbCrToRgbMatrix& matrix, bool argb)
      : red_(SplatPair16(0, matrix.redCr)),
        green_(SplatPair16(-matrix.greenCb, -matrix.greenCr)),
        blue_(SplatPair16(matrix.blueCb, 0)),
        argb_(argb) {}

  // A group that ends early repeats its last pixel.
  template <class Levels>
  static YCbCrGroup Gather(const Levels& levels, size_t first, size_t last) {
    uint16_t y[kGroupPixels], cb[kGroupPixels / 2], cr[kGroupPixels / 2];
    for (size_t i = 0; i < kGroupPixels; ++i) y[i] = levels.luma(std::min(first + i, last));
    for (size_t k = 0; k < kGroupPixels / 2; ++k) {
      const CbCr chroma = levels.chroma(std::min(first / 2 + k, last / 2));
      cb[k] = chroma.cb;
      cr[k] = chroma.cr;
    }
    return YCbCrGroup::From<0>(y, y + 8, cb, cr);
  }

  DA100_INLINE static __m128i Centred(__m128i chroma) {
    return _mm_xor_si128(chroma, Splat16(kNeutralChromaLevel));
  }

  // `levels` has one in the upper half of each 32-bit lane.
  DA100_INLINE static __m128i LumaSums(__m128i levels) {
    return _mm_add_epi32(_mm_srli_epi32(levels, kWordBits - kMatrixShift),
                         Splat32(Encoder::kSumBias * kMatrixOne + kMatrixOne / 2));
  }

  DA100_INLINE EightPixels ConvertEight(__m128i luma, __m128i evenChroma, __m128i oddChroma) const {
    const __m128i lowLuma = LumaSums(_mm_unpacklo_epi16(_mm_setzero_si128(), luma));
    const __m128i highLuma = LumaSums(_mm_unpackhi_epi16(_mm_setzero_si128(), luma));
    const __m128i lowChroma = _mm_unpacklo_epi32(evenChroma, oddChroma);
    const __m128i highChroma = _mm_unpackhi_epi32(evenChroma, oddChroma);
    const auto component = [&](__m128i factors) {
      return Encoder::Encode(_mm_add_epi32(lowLuma, _mm_madd_epi16(lowChroma, factors)),
                             _mm_add_epi32(highLuma, _mm_madd_epi16(highChroma, factors)));
    };
    return {component(red_), component(green_), component(blue_)};
  }

  DA100_INLINE void StoreEight(const EightPixels& eight, uint8_t* pixels) const {
    if (argb_) {
      InterleaveARGB<Encoder>(eight, pixels);
    } else {
      InterleaveBGRA<Encoder>(eight, pixels);
    }
  }

  // Each component's factors for Cb and Cr.
  __m128i red_, green_, blue_;
  bool argb_;
};

}  // namespace da100
