// The input classes of 8-bit Y'CbCr.
#include "formatters/common/yuv/yuv_input.h"
#include "formatters/yuv8/uchar_pixels.h"
#include "formatters/yuv8/yuv8_formatters.h"

namespace da100 {
namespace {

class CBaseDCTInputFormatter_YUV_UCHAR : public YuvInput<PlainReader<UcharDecoding>> {};
class COptDCTInputFormatter_YUV_UCHAR : public YuvInput<Sse2Reader<UcharDecodingKernel>> {};

}  // namespace

constinit const InputTwins kYuvUcharInput =
    InputTwins::Of<CBaseDCTInputFormatter_YUV_UCHAR, COptDCTInputFormatter_YUV_UCHAR>();

}  // namespace da100
