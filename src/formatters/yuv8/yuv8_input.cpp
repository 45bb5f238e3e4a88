// The input classes of 8-bit Y'CbCr.
#include "formatters/common/input/input_formatter_of.h"
#include "formatters/common/yuv/readers.h"
#include "formatters/yuv8/uchar_pixels.h"
#include "formatters/yuv8/yuv8_formatters.h"

namespace da100 {
namespace {

// The engine has no planes of bytes.
struct SimdUcharRule : SimdInputRule<Sse2Reader<UcharDecodingKernel>> {
  static constexpr BytePlaneRule kBytePlanes{.codeBits = kByteBits};
};

class CBaseDCTInputFormatter_YUV_UCHAR : public InputFormatterOf<PlainInputRule<PlainReader<UcharDecoding>>> {
};
class COptDCTInputFormatter_YUV_UCHAR : public InputFormatterOf<SimdUcharRule> {};

}  // namespace

constinit const InputTwins kYuvUcharInput =
    InputTwins::Of<CBaseDCTInputFormatter_YUV_UCHAR, COptDCTInputFormatter_YUV_UCHAR>();

}  // namespace da100
