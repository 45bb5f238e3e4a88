#include "formatters/rgb10_out/rgb10_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"
#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb10_out/rgb10_encoder.h"

namespace da100 {
namespace {

// The engine has no 8-bit lines for these classes.
struct Rgb10ByteLineRule : ByteLineRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kRefused;
  static constexpr bool kBottomRowTakesOwnLine = true;
};

class CBaseDCTOutputFormatter_RGB_USHORT_10_6 : public RgbOutput<PlainBlocks<Top10, ChromaExpansion::kNone>> {
};

class CBaseDCTOutputFormatter_RGB_USHORT_10_6_10BitIn
    : public TenBitLineOutput<CBaseDCTOutputFormatter_RGB_USHORT_10_6, CoarseLines<Top10, MeanDown>,
                              CoarseLines420<Top10>> {};

class COptDCTOutputFormatter_RGB_USHORT_10_6
    : public RgbOutput<SimdBlocks<Top10, ChromaExpansion::kNone>, SimdByteLines<Top10, Rgb10ByteLineRule>,
                       SimdPlanes<Top10>> {};

class COptDCTOutputFormatter_RGB_USHORT_10_6_10BitIn
    : public TenBitLineOutput<COptDCTOutputFormatter_RGB_USHORT_10_6, SimdLines<Top10>,
                              SimdLines420<Top10, OtherChroma::kRefused>> {};

class CBaseDCTRGBOutputFormatter_RGB_USHORT_10_6 : public PlainRgbCodedRgbOutput<Top10> {};
class COptDCTRGBOutputFormatter_RGB_USHORT_10_6 : public SimdRgbCodedRgbOutput<Top10> {};

}  // namespace

constinit const OutputFamily kRgb10Output = {
    .blocks =
        OutputTwins::Of<CBaseDCTOutputFormatter_RGB_USHORT_10_6, COptDCTOutputFormatter_RGB_USHORT_10_6>(),
    .tenBitLines = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_USHORT_10_6_10BitIn,
                                   COptDCTOutputFormatter_RGB_USHORT_10_6_10BitIn>(),
};

constinit const OutputTwins kRgb10RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_USHORT_10_6, COptDCTRGBOutputFormatter_RGB_USHORT_10_6>();

}  // namespace da100
