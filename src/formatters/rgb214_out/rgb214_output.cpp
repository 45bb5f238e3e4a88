/*
 * Chooses the policies for the plain and SSE2 classes that write signed 2.14 R'G'B' and exports
 * them in pairs. They all encode with Fixed2_14, so the twins differ in chroma expansion and line
 * policies, not in the mapping of levels.
 */
#include "formatters/rgb214_out/rgb214_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb214_out/dormant/rgb214_bands.h"
#include "formatters/rgb214_out/rgb214_encoder.h"

namespace da100 {
namespace {

constexpr auto YCbCrPairToRGB_USHORT_2_14 = YCbCrPairToRGB<Fixed2_14>;

// Level 60160 encodes to (60160 * 1197 - 4900743) >> 12 = 16384, which is 1.0, and level 4096 to
// 0.
class BaseOutputFormatter_RGB_USHORT_2_14
    : public RgbOutput<PlainBlocks<Fixed2_14, YCbCrPairToRGB_USHORT_2_14, ChromaExpansion::kStaggered>,
                       PlainByteLines<Fixed2_14>, PlainPlanes<Fixed2_14, Rgb214PlaneRule>> {};

class BaseOutputFormatter_RGB_USHORT_2_14_10BitIn
    : public TenBitLineOutput<BaseOutputFormatter_RGB_USHORT_2_14, CoarseLines<Fixed2_14, MeanTowardZero>,
                              CoarseLines420<Fixed2_14>> {};

// Chroma is folded here but staggered in the plain class, so blocks from the twins need not match
// bit for bit.
class OptOutputFormatter_RGB_USHORT_2_14
    : public RgbOutput<SimdBlocks<Fixed2_14, ChromaExpansion::kFolded>,
                       SimdByteLines<Fixed2_14, Rgb214ByteLineRule>, SimdPlanes<Fixed2_14, Rgb214PlaneRule>> {
};

class OptOutputFormatter_RGB_USHORT_2_14_10BitIn
    : public TenBitLineOutput<OptOutputFormatter_RGB_USHORT_2_14, SimdLines<Fixed2_14>,
                              SimdLines420<Fixed2_14, OtherChroma::kIgnored>> {};

}  // namespace

constinit const OutputFamily kRgb214Output = {
    .blocks = OutputTwins::Of<BaseOutputFormatter_RGB_USHORT_2_14, OptOutputFormatter_RGB_USHORT_2_14>(),
    .tenBitLines = OutputTwins::Of<BaseOutputFormatter_RGB_USHORT_2_14_10BitIn,
                                   OptOutputFormatter_RGB_USHORT_2_14_10BitIn>(),
};

}  // namespace da100
