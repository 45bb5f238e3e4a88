// The classes that write R'G'B'-coded macroblocks as 2.14 R'G'B'. The engine does not use them.
#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/rgb214_out/rgb214_encoder.h"
#include "formatters/rgb214_out/rgb214_output.h"

namespace da100 {
namespace {

class CBaseDCTRGBOutputFormatter_RGB_USHORT_2_14 : public PlainRgbCodedRgbOutput<Fixed2_14> {};
class COptDCTRGBOutputFormatter_RGB_USHORT_2_14 : public SimdRgbCodedRgbOutput<Fixed2_14> {};

}  // namespace

constinit const OutputTwins kRgb214RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_USHORT_2_14, COptDCTRGBOutputFormatter_RGB_USHORT_2_14>();

}  // namespace da100
