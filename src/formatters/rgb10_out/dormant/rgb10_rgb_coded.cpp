// The classes that write R'G'B'-coded macroblocks as 10-in-16 R'G'B'. The engine does not use them.
#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/rgb10_out/rgb10_encoder.h"
#include "formatters/rgb10_out/rgb10_output.h"

namespace da100 {
namespace {

class CBaseDCTRGBOutputFormatter_RGB_USHORT_10_6 : public PlainRgbCodedRgbOutput<Top10> {};
class COptDCTRGBOutputFormatter_RGB_USHORT_10_6 : public SimdRgbCodedRgbOutput<Top10> {};

}  // namespace

constinit const OutputTwins kRgb10RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_USHORT_10_6, COptDCTRGBOutputFormatter_RGB_USHORT_10_6>();

}  // namespace da100
