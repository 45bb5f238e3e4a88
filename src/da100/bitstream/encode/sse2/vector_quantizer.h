// Weighting and quantisation in 16-bit lanes, with exactly the results of macroblock_quantizer.h.
//
// Both multiply by a fraction, add a rounding term and shift down. PMULHUW gives the product in sixteenths,
// rounded down. Each rounding term is a whole number of sixteenths, so the lost bits could not have carried
// into the result. A factor of 65536 does not fit a lane: with 65535 any product but 0 is exactly one
// sixteenth short, and the rounding term makes up for it.
#pragma once

#include <algorithm>

#include "da100/bitstream/coefficient_weights.h"
#include "da100/bitstream/encode/quantizer_steps.h"
#include "platform/sse2.h"

namespace da100 {

// A "value" is a weighted coefficient in one lane: 16 x its magnitude + 2 x its block's class + its sign.
inline constexpr int kMagnitudeShift = 4;
inline constexpr int kClassShift = 1;
inline constexpr int kFlagBits = (1 << kMagnitudeShift) - 1;
static_assert(kForwardWeightShift == 16 + kMagnitudeShift);

// The magnitudes of WeightCoefficient, above four bits of fraction. They stop at 2047, which a gain brings
// within kMaxAmplitude.
DA100_INLINE __m128i WeightMagnitudes(__m128i coefficients, __m128i weights, bool mayHaveFullWeight) {
  __m128i half = Splat16(1 << (kMagnitudeShift - 1));
  if (mayHaveFullWeight) half = _mm_sub_epi16(half, _mm_cmpeq_epi16(weights, Splat16(kFullWeight)));
  return _mm_adds_epi16(_mm_mulhi_epu16(Abs16(coefficients), weights), half);
}

// QuantizerStep::Quantize on eight values, each with the rounding of its class. The step's bias is left out:
// it is too small to change the result for any magnitude that a value holds.
class VectorQuantizer {
 public:
  explicit VectorQuantizer(int stepIndex) {
    const QuantizerStep& step = kEncodeQuantSteps[stepIndex];
    const int twos = step.shift - 16;
    const int reciprocal = std::min(step.reciprocal, 0xFFFF);
    const int shortfall = step.reciprocal - reciprocal;
    const auto inSixteenths = [&](int rounding) { return rounding >> (16 - kMagnitudeShift) << twos; };
    int fineClasses = 0;  // they are the lowest ones
    for (const int limit : kFineRoundingLimit) fineClasses += stepIndex < limit;

    reciprocal_ = Splat16(reciprocal);
    fine_ = Splat16(inSixteenths(kRoundFine) + shortfall);
    toCoarse_ = Splat16(inSixteenths(kRoundFine - kRoundCoarse));
    lastFineFlags_ = Splat16((fineClasses << kClassShift) - 1);
    shift_ = _mm_cvtsi32_si128(kMagnitudeShift + twos);
  }

  __m128i operator()(__m128i values) const {
    const __m128i flags = _mm_and_si128(values, Splat16(kFlagBits));
    const __m128i product = _mm_mulhi_epu16(_mm_xor_si128(values, flags), reciprocal_);
    const __m128i lessRounding = _mm_and_si128(_mm_cmpgt_epi16(flags, lastFineFlags_), toCoarse_);
    return _mm_srl_epi16(_mm_sub_epi16(_mm_add_epi16(product, fine_), lessRounding), shift_);
  }

 private:
  __m128i reciprocal_, fine_, toCoarse_, lastFineFlags_, shift_;
};

}  // namespace da100
