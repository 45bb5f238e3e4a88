/*
 * Chooses the policies for the plain and SSE2 classes that write 16-bit R'G'B' and exports them in
 * pairs. The twins do not give the same block output: the plain class keeps levels whole and the
 * SSE2 class stretches them. For ten-bit lines both keep levels whole.
 */
#include "formatters/rgb16_out/rgb16_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb16_out/dormant/rgb16_bands.h"
#include "formatters/rgb16_out/rgb16_encoders.h"

namespace da100 {
namespace {

constexpr auto YCbCrPairToRGB_SHORT = YCbCrPairToRGB<WholeLevel>;

class CBaseDCTOutputFormatter_RGB_SHORT
    : public RgbOutput<PlainBlocks<WholeLevel, YCbCrPairToRGB_SHORT, ChromaExpansion::kStaggered>> {};

class CBaseDCTOutputFormatter_RGB_SHORT_10BitIn
    : public TenBitLineOutput<CBaseDCTOutputFormatter_RGB_SHORT, FineLines<WholeLevel>,
                              FineLines420<WholeLevel>> {};

// White, level 60160, leaves the block path as 60160 + (60160 >> 8) = 60395, but the ten-bit line
// path of the class below as 60160.
class COptDCTOutputFormatter_RGB_SHORT
    : public RgbOutput<SimdBlocks<StretchedLevel, ChromaExpansion::kStaggered>, YCbCr8LinesToRGB_SHORT,
                       SimdPlanes<WholeLevel, Rgb16PlaneRule>> {};

class COptDCTOutputFormatter_RGB_SHORT_10BitIn
    : public TenBitLineOutput<COptDCTOutputFormatter_RGB_SHORT, SimdLines<WholeLevel>,
                              SimdLines420<WholeLevel, OtherChroma::kRefused>> {};

}  // namespace

constinit const OutputFamily kRgb16Output = {
    .blocks = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_SHORT, COptDCTOutputFormatter_RGB_SHORT>(),
    .tenBitLines = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_SHORT_10BitIn,
                                   COptDCTOutputFormatter_RGB_SHORT_10BitIn>(),
};

}  // namespace da100
