// 10-in-16, 2.14 and float Y'CbCr from R'G'B'-coded macroblocks. The engine does not use these classes.
#include "formatters/common/yuv/dormant/rgb_coded_blocks.h"
#include "formatters/yuv16/fixed214_pixels.h"
#include "formatters/yuv16/float_pixels.h"
#include "formatters/yuv16/top10_pixels.h"
#include "formatters/yuv16/yuv16_formatters.h"

namespace da100 {
namespace {

// Pairs a plain and an SIMD class for each of the three formats. The twins of a pair share one
// encoding, so they differ in chroma rule and word limits rather than in how a sample is
// converted. Plain classes go through PlainRule and SIMD ones through SimdRule, and the three
// exported constants hand the pairs out.
constexpr WordLimits kEvenVideoWords{.keptBits = 0xFFFE};
// With the whole range, FloatEncoding gives luma from (0 - 4096) / 56064, about -0.073, up to
// (65535 - 4096) / 56064, about 1.096.
constexpr WordLimits kAllWords{.min = 0, .max = 0xFFFF};

template <class Encoding>
using PlainRule = MeanChromaRule<Encoding, kWordBits, ChromaMean::kOfHostElements>;
template <class Encoding, WordLimits kLimits = WordLimits{}>
using SimdRule = FirstChromaRule<Encoding, Resolutions::kFullOnly, kLimits>;

class CBaseDCTRGBOutputFormatter_YUV_USHORT_10_6 : public RgbCodedYuvOutput<PlainRule<Top10Encoding>> {};
class COptDCTRGBOutputFormatter_YUV_USHORT_10_6 : public RgbCodedYuvOutput<SimdRule<Top10Encoding>> {};

class CBaseDCTRGBOutputFormatter_YUV_SHORT_2_14 : public RgbCodedYuvOutput<PlainRule<Fixed214Encoding>> {};
// The mask 0xFFFE lacks the lowest bit, so words 0x1234 and 0x1235 count alike here.
class COptDCTRGBOutputFormatter_YUV_USHORT_2_14
    : public RgbCodedYuvOutput<SimdRule<Fixed214Encoding, kEvenVideoWords>> {};

class CBaseDCTRGBOutputFormatter_YUV_FLOAT : public RgbCodedYuvOutput<PlainRule<FloatEncoding>> {};
class COptDCTRGBOutputFormatter_YUV_FLOAT : public RgbCodedYuvOutput<SimdRule<FloatEncoding, kAllWords>> {};

}  // namespace

constinit const OutputTwins kYuvTop10RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_YUV_USHORT_10_6, COptDCTRGBOutputFormatter_YUV_USHORT_10_6>();
constinit const OutputTwins kYuvFixed214RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_YUV_SHORT_2_14, COptDCTRGBOutputFormatter_YUV_USHORT_2_14>();
constinit const OutputTwins kYuvFloatRgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_YUV_FLOAT, COptDCTRGBOutputFormatter_YUV_FLOAT>();

}  // namespace da100
