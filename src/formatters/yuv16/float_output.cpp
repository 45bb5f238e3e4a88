// The output classes of float Y'CbCr.
#include "formatters/common/yuv/yuv_output.h"
#include "formatters/yuv16/float_pixels.h"
#include "formatters/yuv16/yuv16_formatters.h"

namespace da100 {
namespace {

// Builds the float output classes, for which both rule sets turn chroma expansion off and mark
// byte lines as ignored. The sets part ways on planes, where only the plain one names rules, and
// on ten-bit lines, where only the SSE2 one names a field order check. The ten-bit classes build
// on these and take over their rules.
constexpr OutputRules kPlainRules{
    .expansion = ChromaExpansion::kNone,
    .byteLines = {.ignored = true},
    .planes = {.width = PlaneRules::kFromRowBytes, .keepsHalfStep = true},
};
constexpr OutputRules kSimdRules{
    .expansion = ChromaExpansion::kNone,
    .tenBitLines = {.fieldOrderCheck = FieldOrderCheck::kFor422And420Lines},
    .byteLines = {.ignored = true},
};

class CBaseDCTOutputFormatterYUV_FLOAT : public YuvOutput<PlainWriter<FloatEncoding>, kPlainRules> {};
class COptDCTOutputFormatter_YUV_FLOAT : public YuvOutput<Sse2Writer<FloatEncodingKernel>, kSimdRules> {};
class CBaseDCTOutputFormatterYUV_FLOAT_10BitIn
    : public YuvTenBitLineOutput<CBaseDCTOutputFormatterYUV_FLOAT> {};
class COptDCTOutputFormatter_YUV_FLOAT_10BitIn
    : public YuvTenBitLineOutput<COptDCTOutputFormatter_YUV_FLOAT> {};

}  // namespace

// Initialized at compile time, so static initializers elsewhere can use it whatever their order.
constinit const OutputFamily kYuvFloatOutput{
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_FLOAT, COptDCTOutputFormatter_YUV_FLOAT>(),
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_FLOAT_10BitIn, COptDCTOutputFormatter_YUV_FLOAT_10BitIn>(),
};

}  // namespace da100
