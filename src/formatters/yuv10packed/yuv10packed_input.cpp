// The input classes of 8+2 and v210 Y'CbCr.
#include "formatters/common/yuv/yuv_input.h"
#include "formatters/yuv10packed/split_pixels.h"
#include "formatters/yuv10packed/v210_sse2.h"
#include "formatters/yuv10packed/yuv10packed_formatters.h"

namespace da100 {
namespace {

// Knows a field layout only by its own code, and always finds the planes of fields that are apart in `src`.
class CBaseInputFormatterYUV_10_2_8 : public YuvInput<PlainReader<SplitDecoding>> {
 public:
  StageStatus FormatLines(const uint8_t* src, int16_t* dst, uint32_t firstLine, uint32_t endLine,
                          const InputLineOptions* options) override {
    if (const StageStatus status = CheckInputArguments(*this, src, dst, options)) return status;
    if (info_.fieldOrder != FieldLayoutOf(info_.fieldOrder)) return kStageBadLayout;
    const InputLineOptions withoutPlanes{.keepUnsigned = options->keepUnsigned};
    return YuvInput::FormatLines(src, dst, firstLine, endLine, info_.fieldsApart ? &withoutPlanes : options);
  }
};
class COptInputFormatter_YUV_10Bit_2_8 : public YuvInput<Sse2Reader<SplitDecodingKernel>> {};

class CBaseInputFormatterYUV_V210 : public YuvInput<PlainReader<V210Decoding>> {};
class COptDCTInputFormatter_YUV_V210 : public YuvInput<V210Sse2Reader> {};

}  // namespace

constinit const InputTwins kYuvSplitInput =
    InputTwins::Of<CBaseInputFormatterYUV_10_2_8, COptInputFormatter_YUV_10Bit_2_8>();
constinit const InputTwins kYuvV210Input =
    InputTwins::Of<CBaseInputFormatterYUV_V210, COptDCTInputFormatter_YUV_V210>();

}  // namespace da100
