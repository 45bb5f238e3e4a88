// The classes that write R'G'B'-coded macroblocks as 8-bit R'G'B'. The engine does not use them.
#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/rgb8_out/rgb8_encoders.h"
#include "formatters/rgb8_out/rgb8_output.h"

namespace da100 {
namespace {

struct Rgb8CodedRule : RgbCodedRule {
  static constexpr StageStatus kPlanesStatus = kStageOk;
};

class CBaseDCTRGBOutputFormatter_RGB_UCHAR : public PlainRgbCodedRgbOutput<NonZeroTopByte, Rgb8CodedRule> {};
class COptDCTRGBOutputFormatter_RGB_UCHAR : public SimdRgbCodedRgbOutput<TopByte, Rgb8CodedRule> {};

}  // namespace

constinit const OutputTwins kRgb8RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_UCHAR, COptDCTRGBOutputFormatter_RGB_UCHAR>();

}  // namespace da100
