// 8-bit Y'CbCr from R'G'B'-coded macroblocks. The engine does not use these classes.
#include "formatters/common/yuv/dormant/rgb_coded_blocks.h"
#include "formatters/yuv8/uchar_pixels.h"
#include "formatters/yuv8/yuv8_formatters.h"

namespace da100 {
namespace {

constexpr WordLimits kTopByte{.keptBits = 0xFF00};

class CBaseDCTRGBOutputFormatter_YUV_UCHAR
    : public RgbCodedYuvOutput<MeanChromaRule<UcharEncoding, kByteBits>> {};
class COptDCTRGBOutputFormatter_YUV_UCHAR
    : public RgbCodedYuvOutput<FirstChromaRule<UcharEncoding, Resolutions::kAll, kTopByte>> {};

}  // namespace

constinit const OutputTwins kYuvUcharRgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_YUV_UCHAR, COptDCTRGBOutputFormatter_YUV_UCHAR>();

}  // namespace da100
