// The output classes of v210.
#include "formatters/common/yuv/yuv_output.h"
#include "formatters/yuv10packed/v210_sse2_writer.h"
#include "formatters/yuv10packed/yuv10packed_formatters.h"

namespace da100 {
namespace {

// Assembles the v210 output classes from a writer and a rule set, and derives the 10-bit line
// classes from them. The SIMD writer hands the pixels left over at the end of a line to the same
// PlainWriter that the base class uses, so a change there affects both.
constexpr OutputRules kPlainRules{
    .tenBitLines = {.fieldOrderCheck = FieldOrderCheck::kFor422Only},
    .byteLines = {.converts = false, .rowsFollowOn = true},
    .planes = {.width = PlaneRules::kFromWidthInTightRows, .converts = false, .fullResolutionOnly = true},
};
// Rules not named here keep the defaults of OutputRules, so the plane rules set above do not carry
// over.
constexpr OutputRules kSimdRules{
    .tenBitLines = {.fieldOrderCheck = FieldOrderCheck::kFor422Only},
    .byteLines = {.refusesOddWidth = false, .singleLineInPlace = true, .runPixels = 2},
};

class CBaseDCTOutputFormatterYUV_V210 : public YuvOutput<PlainWriter<V210Encoding>, kPlainRules> {};
class COptDCTOutputFormatterYUV_V210 : public YuvOutput<V210Sse2Writer, kSimdRules> {};
class CBaseDCTOutputFormatterYUV_V210_10BitIn : public YuvTenBitLineOutput<CBaseDCTOutputFormatterYUV_V210> {
};
class COptDCTOutputFormatterYUV_V210_10BitIn : public YuvTenBitLineOutput<COptDCTOutputFormatterYUV_V210> {};

}  // namespace

// Byte-line twins first, then 10-bit line twins.
constinit const OutputFamily kYuvV210Output{
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_V210, COptDCTOutputFormatterYUV_V210>(),
    OutputTwins::Of<CBaseDCTOutputFormatterYUV_V210_10BitIn, COptDCTOutputFormatterYUV_V210_10BitIn>(),
};

}  // namespace da100
