// The input classes of 10-in-16, 2.14 and float Y'CbCr.
#include "formatters/common/yuv/yuv_input.h"
#include "formatters/yuv16/fixed214_pixels.h"
#include "formatters/yuv16/float_pixels.h"
#include "formatters/yuv16/top10_pixels.h"
#include "formatters/yuv16/yuv16_formatters.h"

namespace da100 {
namespace {

class CBaseDCTInputFormatter_YUV_USHORT_10_6 : public YuvInput<PlainReader<Top10Decoding>> {};
class COptDCTInputFormatter_YUV_USHORT_10_6 : public YuvInput<Sse2Reader<Top10DecodingKernel>> {};

class CBaseInputFormatterYUV_Short_2_14 : public YuvInput<PlainReader<Fixed214Decoding>> {};
class COptInputFormatter_YUV_USHORT_2_14 : public YuvInput<Sse2Reader<Fixed214DecodingKernel>> {};

class CBaseDCTInputFormatter_YUV_FLOAT : public YuvInput<PlainReader<FloatDecoding>> {};
class COptDCTInputFormatter_YUV_FLOAT : public YuvInput<Sse2Reader<FloatDecodingKernel>> {};

}  // namespace

constinit const InputTwins kYuvTop10Input =
    InputTwins::Of<CBaseDCTInputFormatter_YUV_USHORT_10_6, COptDCTInputFormatter_YUV_USHORT_10_6>();
constinit const InputTwins kYuvFixed214Input =
    InputTwins::Of<CBaseInputFormatterYUV_Short_2_14, COptInputFormatter_YUV_USHORT_2_14>();
constinit const InputTwins kYuvFloatInput =
    InputTwins::Of<CBaseDCTInputFormatter_YUV_FLOAT, COptDCTInputFormatter_YUV_FLOAT>();

}  // namespace da100
