// 8+2 and v210 Y'CbCr from R'G'B'-coded macroblocks. The engine does not use these classes.
#include "formatters/common/yuv/dormant/rgb_coded_blocks.h"
#include "formatters/yuv10packed/split_pixels.h"
#include "formatters/yuv10packed/v210_pixels.h"
#include "formatters/yuv10packed/yuv10packed_formatters.h"

namespace da100 {
namespace {

// Each layout gets two classes without a body of their own: RgbCodedYuvOutput does the work, and
// its argument sets the encoding and the chroma rule. The constants at the end bind each pair into
// one OutputTwins, plain class first.
class CBaseDCTRGBOutputFormatter_YUV_10Bit_2_8
    : public RgbCodedYuvOutput<MeanChromaRule<SplitEncoding, kWordBits, ChromaMean::kOfSamples, kStageOk>> {};
class COptDCTRGBOutputFormatter_YUV_10Bit_2_8
    : public RgbCodedYuvOutput<FirstChromaRule<SplitEncoding, Resolutions::kAll>> {};

class CBaseDCTRGBOutputFormatter_YUV_V210 : public RgbCodedYuvOutput<MeanChromaRule<V210Encoding>> {};
class COptDCTRGBOutputFormatter_YUV_V210
    : public RgbCodedYuvOutput<FirstChromaRule<V210Encoding, Resolutions::kAll>> {};

}  // namespace

// Constant initialization makes this ready before any dynamic initializer runs, so static objects
// elsewhere can refer to it.
constinit const OutputTwins kYuvSplitRgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_YUV_10Bit_2_8, COptDCTRGBOutputFormatter_YUV_10Bit_2_8>();
constinit const OutputTwins kYuvV210RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_YUV_V210, COptDCTRGBOutputFormatter_YUV_V210>();

}  // namespace da100
