// The output classes of 2.14 Y'CbCr.
#include "formatters/common/yuv/yuv_output.h"
#include "formatters/yuv16/fixed214_pixels.h"
#include "formatters/yuv16/yuv16_formatters.h"

namespace da100 {
namespace {

// Builds the 2.14 output classes by giving YuvOutput a writer and a constant set of rules: the
// plain writer with kPlainRules, the SSE2 one with kSimdRules. Each result is then the base of a
// class for ten-bit lines, so a change to a rule set reaches both classes built on it. The
// exported family groups all four.
constexpr OutputRules kPlainRules{
    .planes = {.width = PlaneRules::kFromRowBytes, .keepsHalfStep = true},
};
constexpr OutputRules kSimdRules{
    .tenBitLines = {.limitsCallersLines = true},
    .byteLines = {.minByteAfterRuns = kMinVideoByte, .otherChroma = OtherChroma::kRefused},
    .planes = {.limit = PlaneRules::kLimitBeforeConversion},
};

class CBaseDCTOutputFormatterYUV_USHORT_2_14 : public YuvOutput<PlainWriter<Fixed214Encoding>, kPlainRules> {
};
class COptDCTOutputFormatterYUV_USHORT_2_14
    : public YuvOutput<Sse2Writer<Fixed214EncodingKernel>, kSimdRules> {};
class CBaseDCTOutputFormatterYUV_USHORT_2_14_10BitIn
    : public YuvTenBitLineOutput<CBaseDCTOutputFormatterYUV_USHORT_2_14> {};
class COptDCTOutputFormatterYUV_USHORT_2_14_10BitIn
    : public YuvTenBitLineOutput<COptDCTOutputFormatterYUV_USHORT_2_14> {};

}  // namespace

// The order counts: the plain class comes first in each pair, and the ten-bit pair comes second.
constinit const OutputFamily kYuvFixed214Output{
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_USHORT_2_14, COptDCTOutputFormatterYUV_USHORT_2_14>(),
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_USHORT_2_14_10BitIn,
                    COptDCTOutputFormatterYUV_USHORT_2_14_10BitIn>(),
};

}  // namespace da100
