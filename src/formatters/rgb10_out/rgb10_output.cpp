/*
 * Chooses the policies from which the plain and SSE2 classes for 10-in-16 R'G'B' are built, and
 * holds no conversion code of its own. Each class for ten-bit lines is built over the block class
 * of its own kind, so a change to a block class can reach it too. The plain and SSE2 classes go
 * out as pairs in one OutputFamily.
 */
#include "formatters/rgb10_out/rgb10_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb10_out/dormant/rgb10_bands.h"
#include "formatters/rgb10_out/rgb10_encoder.h"

namespace da100 {
namespace {

constexpr auto YCbCrPairToRGB_USHORT_10_6 = YCbCrPairToRGB<Top10>;

// Names no policy for byte lines or planes, so RgbOutput's defaults stand, unlike in the SSE2
// class.
class CBaseDCTOutputFormatter_RGB_USHORT_10_6
    : public RgbOutput<PlainBlocks<Top10, YCbCrPairToRGB_USHORT_10_6, ChromaExpansion::kNone>> {};

class CBaseDCTOutputFormatter_RGB_USHORT_10_6_10BitIn
    : public TenBitLineOutput<CBaseDCTOutputFormatter_RGB_USHORT_10_6, CoarseLines<Top10, MeanTowardZero>,
                              CoarseLines420<Top10>> {};

class COptDCTOutputFormatter_RGB_USHORT_10_6
    : public RgbOutput<SimdBlocks<Top10, ChromaExpansion::kNone>, SimdByteLines<Top10, Rgb10ByteLineRule>,
                       SimdPlanes<Top10>> {};

class COptDCTOutputFormatter_RGB_USHORT_10_6_10BitIn
    : public TenBitLineOutput<COptDCTOutputFormatter_RGB_USHORT_10_6, SimdLines<Top10>,
                              SimdLines420<Top10, OtherChroma::kRefused>> {};

}  // namespace

constinit const OutputFamily kRgb10Output = {
    .blocks =
        OutputTwins::Of<CBaseDCTOutputFormatter_RGB_USHORT_10_6, COptDCTOutputFormatter_RGB_USHORT_10_6>(),
    .tenBitLines = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_USHORT_10_6_10BitIn,
                                   COptDCTOutputFormatter_RGB_USHORT_10_6_10BitIn>(),
};

}  // namespace da100
