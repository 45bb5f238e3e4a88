/*
 * Chooses the policies for the plain and SSE2 classes that write 8-bit R'G'B' and exports them in
 * pairs. The choice of encoder decides whether a component can be 0, and it varies within the
 * plain class as well as between the twins.
 */
#include "formatters/rgb8_out/rgb8_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb8_out/dormant/rgb8_bands.h"
#include "formatters/rgb8_out/rgb8_encoders.h"

namespace da100 {
namespace {

constexpr auto YCbCrPairToRGB_UCHAR = YCbCrPairToRGB<NonZeroTopByte>;

// Level 100 rounds to (100 + 128) >> 8 = 0. Blocks raise that to 1 through NonZeroTopByte, while
// byte lines and planes use TopByte and keep the 0.
class CBaseDCTOutputFormatter_RGB_UCHAR
    : public RgbOutput<PlainBlocks<NonZeroTopByte, YCbCrPairToRGB_UCHAR, ChromaExpansion::kStaggered>,
                       PlainByteLines<TopByte>, PlainPlanes<TopByte, Rgb8PlaneRule>> {};

class CBaseDCTOutputFormatter_RGB_UCHAR_10BitIn
    : public TenBitLineOutput<CBaseDCTOutputFormatter_RGB_UCHAR, CoarseLines<NonZeroTopByte, MeanUp>,
                              PlainLines420<NonZeroTopByte, Rgb8Lines420Rule>> {};

class COptDCTOutputFormatter_RGB_UCHAR
    : public RgbOutput<SimdBlocks<TopByte, ChromaExpansion::kFolded>,
                       SimdByteLines<TopByte, Rgb8ByteLineRule>, SimdPlanes<TopByte, Rgb8PlaneRule>> {};

class COptDCTOutputFormatter_RGB_UCHAR_10BitIn
    : public TenBitLineOutput<COptDCTOutputFormatter_RGB_UCHAR, SimdLines<TopByte>,
                              SimdLines420<TopByte, OtherChroma::kTakenAs420, ExactLineMean>> {};

}  // namespace

// Constant initialization has this table ready before any dynamic initializer runs, so static
// objects elsewhere may read it.
constinit const OutputFamily kRgb8Output = {
    .blocks = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_UCHAR, COptDCTOutputFormatter_RGB_UCHAR>(),
    .tenBitLines = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_UCHAR_10BitIn,
                                   COptDCTOutputFormatter_RGB_UCHAR_10BitIn>(),
};

}  // namespace da100
