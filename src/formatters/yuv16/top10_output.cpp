// The output classes of 10-in-16 Y'CbCr.
#include "formatters/common/yuv/yuv_output.h"
#include "formatters/yuv16/top10_pixels.h"
#include "formatters/yuv16/yuv16_formatters.h"

namespace da100 {
namespace {

// Builds the 10-in-16 output classes, whose conversion only moves a sample to the top ten bits.
// The plain rules ignore byte lines, while the SSE2 rules take them but refuse other chroma, as
// they also do for ten-bit lines. Each rule set serves a class and the ten-bit class built on it.
constexpr OutputRules kPlainRules{
    .expansion = ChromaExpansion::kNone,
    .byteLines = {.ignored = true},
    .planes = {.width = PlaneRules::kFromRowBytes, .keepsHalfStep = true},
};
constexpr OutputRules kSimdRules{
    .expansion = ChromaExpansion::kNone,
    .tenBitLines = {.otherChroma = OtherChroma::kRefused},
    .byteLines = {.otherChroma = OtherChroma::kRefused},
    .planes = {.limit = PlaneRules::kLimitBeforeConversion},
};

class CBaseDCTOutputFormatterYUV_USHORT_10_6 : public YuvOutput<PlainWriter<Top10Encoding>, kPlainRules> {};
// Top10EncodingKernel clamps words to the video limits, with a separate maximum for byte samples;
// Top10Encoding itself has no clamp.
class COptDCTOutputFormatterYUV_USHORT_10_6 : public YuvOutput<Sse2Writer<Top10EncodingKernel>, kSimdRules> {
};
class CBaseDCTOutputFormatterYUV_USHORT_10_6_10BitIn
    : public YuvTenBitLineOutput<CBaseDCTOutputFormatterYUV_USHORT_10_6> {};
class COptDCTOutputFormatterYUV_USHORT_10_6_10BitIn
    : public YuvTenBitLineOutput<COptDCTOutputFormatterYUV_USHORT_10_6> {};

}  // namespace

constinit const OutputFamily kYuvTop10Output{
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_USHORT_10_6, COptDCTOutputFormatterYUV_USHORT_10_6>(),
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_USHORT_10_6_10BitIn,
                    COptDCTOutputFormatterYUV_USHORT_10_6_10BitIn>(),
};

}  // namespace da100
