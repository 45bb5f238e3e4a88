#include "formatters/rgb8_out/rgb8_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"
#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb8_out/rgb8_encoders.h"

namespace da100 {
namespace {

// The rules are those of operations that the engine does not use.
struct Rgb8PlaneRule : PlaneRule {
  static constexpr bool kChromaGoesOn = true;
  static constexpr OtherChroma kOtherChroma = OtherChroma::kTakenAs420;
};

struct Rgb8CodedRule : RgbCodedRule {
  static constexpr StageStatus kPlanesStatus = kStageOk;
};

constexpr int CodeOfNearestByte(int word) { return 4 * std::clamp((SignedCode(word) + 2) >> 2, 1, 255); }

class CBaseDCTOutputFormatter_RGB_UCHAR
    : public RgbOutput<PlainBlocks<NonZeroTopByte, ChromaExpansion::kStaggered>, PlainByteLines<TopByte>,
                       PlainPlanes<TopByte, Rgb8PlaneRule>> {};

class CBaseDCTOutputFormatter_RGB_UCHAR_10BitIn
    : public TenBitLineOutput<CBaseDCTOutputFormatter_RGB_UCHAR, CoarseLines<NonZeroTopByte, MeanUp>,
                              CoarseLines420<NonZeroTopByte, CodeOfNearestByte>> {};

class COptDCTOutputFormatter_RGB_UCHAR
    : public RgbOutput<SimdBlocks<TopByte, ChromaExpansion::kFolded>, SimdByteLines<TopByte>,
                       SimdPlanes<TopByte, Rgb8PlaneRule>> {};

class COptDCTOutputFormatter_RGB_UCHAR_10BitIn
    : public TenBitLineOutput<COptDCTOutputFormatter_RGB_UCHAR, SimdLines<TopByte>,
                              SimdLines420<TopByte, OtherChroma::kTakenAs420, ExactLineMean>> {};

class CBaseDCTRGBOutputFormatter_RGB_UCHAR : public PlainRgbCodedRgbOutput<NonZeroTopByte, Rgb8CodedRule> {};
class COptDCTRGBOutputFormatter_RGB_UCHAR : public SimdRgbCodedRgbOutput<TopByte, Rgb8CodedRule> {};

}  // namespace

constinit const OutputFamily kRgb8Output = {
    .blocks = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_UCHAR, COptDCTOutputFormatter_RGB_UCHAR>(),
    .tenBitLines = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_UCHAR_10BitIn,
                                   COptDCTOutputFormatter_RGB_UCHAR_10BitIn>(),
};

constinit const OutputTwins kRgb8RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_UCHAR, COptDCTRGBOutputFormatter_RGB_UCHAR>();

}  // namespace da100
