// The output classes of 8-bit Y'CbCr.
#include "formatters/common/yuv/yuv_output.h"
#include "formatters/yuv8/uchar_pixels.h"
#include "formatters/yuv8/yuv8_formatters.h"

namespace da100 {
namespace {

// Members not named here keep the defaults of OutputRules. The plain planes take their width from
// the row bytes, while the SIMD rules below set a limit on planes instead.
constexpr OutputRules kPlainRules{
    .decimates = true,
    .planes = {.width = PlaneRules::kFromRowBytes},
};
constexpr OutputRules kSimdRules{
    .decimates = true,
    .tenBitLines = {.fieldOrderCheck = FieldOrderCheck::kFor422Only},
    .byteLines = {.singleLineInPlace = true},
    .planes = {.limit = PlaneRules::kLimitAfterConversion},
};

class CBaseDCTOutputFormatter_YUV_UCHAR : public YuvOutput<PlainWriter<UcharEncoding>, kPlainRules> {};
class COptDCTOutputFormatter_YUV_UCHAR : public YuvOutput<Sse2Writer<UcharEncodingKernel>, kSimdRules> {};
// Built on the plain class, so it takes over that class's writer and kPlainRules; a change to
// either reaches both variants.
class CBaseDCTOutputFormatter_YUV_UCHAR_10BitIn
    : public YuvTenBitLineOutput<CBaseDCTOutputFormatter_YUV_UCHAR> {};
class COptDCTOutputFormatter_YUV_UCHAR_10BitIn
    : public YuvTenBitLineOutput<COptDCTOutputFormatter_YUV_UCHAR> {};

}  // namespace

// Initialised at compile time, so other static initialisers may read it in any order. The plain
// class comes first in each pair.
constinit const OutputFamily kYuvUcharOutput{
    OutputTwins::Of<CBaseDCTOutputFormatter_YUV_UCHAR, COptDCTOutputFormatter_YUV_UCHAR>(),
    OutputTwins::Of<CBaseDCTOutputFormatter_YUV_UCHAR_10BitIn, COptDCTOutputFormatter_YUV_UCHAR_10BitIn>(),
};

}  // namespace da100
