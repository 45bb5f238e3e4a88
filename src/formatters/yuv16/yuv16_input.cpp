// The input classes of 10-in-16, 2.14 and float Y'CbCr.
#include "formatters/common/input/input_formatter_of.h"
#include "formatters/common/yuv/readers.h"
#include "formatters/yuv16/fixed214_pixels.h"
#include "formatters/yuv16/float_pixels.h"
#include "formatters/yuv16/top10_pixels.h"
#include "formatters/yuv16/yuv16_formatters.h"

namespace da100 {
namespace {

// The rules are about blocks and planes of bytes, which the engine does not use.

// The plain class rounds a word for its lines, but drops the low six bits for its blocks.
struct TruncatingTop10Decoding : Top10Decoding {
  // Word 0x1237 becomes code 0x48 and then word 0x1200.
  static uint16_t Luma(uint16_t word) { return ToWord<kCodeBits>(ToCode<kWordBits>(word)); }
  // Hides the base's Chroma, which would return the word with its low bits intact. The Luma it
  // calls is the truncating one above.
  static uint16_t Chroma(uint16_t word) { return Luma(word); }
};

// Lines go through the reader named in the base and blocks through BlockReader, which is how the
// two can treat the low bits differently.
struct PlainTop10Rule : PlainInputRule<PlainReader<Top10Decoding>> {
  using BlockReader = PlainReader<TruncatingTop10Decoding>;
  static constexpr GatherRule kGather{.alwaysSigned = true, .chroma420 = kChroma420Lines};
};
// Names no BlockReader of its own: Top10DecodingKernel already drops the low six bits.
struct SimdTop10Rule : SimdInputRule<Sse2Reader<Top10DecodingKernel>> {
  static constexpr GatherRule kGather{.partialRows = PartialRows::kLines, .alwaysSigned = true};
};

struct PlainFloatRule : PlainInputRule<PlainReader<FloatDecoding>> {
  static constexpr GatherRule kGather{.alwaysSigned = true, .only422 = true};
};
struct SimdFloatRule : SimdInputRule<Sse2Reader<FloatDecodingKernel>> {
  static constexpr GatherRule kGather{
      .partialRows = PartialRows::kLines, .alwaysSigned = true, .only422 = true};
  // FloatDecodingKernel reads 16 pixels a call, so a 40-pixel row has two whole groups and 8
  // pixels outside them.
  static constexpr BytePlaneRule kBytePlanes{.wholeGroupsOnly = true};
};

class CBaseDCTInputFormatter_YUV_USHORT_10_6 : public InputFormatterOf<PlainTop10Rule> {};
class COptDCTInputFormatter_YUV_USHORT_10_6 : public InputFormatterOf<SimdTop10Rule> {};

// In Fixed214Decoding a luma of 1.0 is 16384 and gives (219 x 16384 + 262176) >> 6 = 60160, which
// is code 940 in the top ten bits.
class CBaseInputFormatterYUV_Short_2_14
    : public InputFormatterOf<PlainInputRule<PlainReader<Fixed214Decoding>>> {};
class COptInputFormatter_YUV_USHORT_2_14
    : public InputFormatterOf<SimdInputRule<Sse2Reader<Fixed214DecodingKernel>>> {};

class CBaseDCTInputFormatter_YUV_FLOAT : public InputFormatterOf<PlainFloatRule> {};
class COptDCTInputFormatter_YUV_FLOAT : public InputFormatterOf<SimdFloatRule> {};

}  // namespace

// Plain class first, SIMD class second. Unlike the output families, the input side has no second
// pair for ten-bit lines.
constinit const InputTwins kYuvTop10Input =
    InputTwins::Of<CBaseDCTInputFormatter_YUV_USHORT_10_6, COptDCTInputFormatter_YUV_USHORT_10_6>();
constinit const InputTwins kYuvFixed214Input =
    InputTwins::Of<CBaseInputFormatterYUV_Short_2_14, COptInputFormatter_YUV_USHORT_2_14>();
constinit const InputTwins kYuvFloatInput =
    InputTwins::Of<CBaseDCTInputFormatter_YUV_FLOAT, COptDCTInputFormatter_YUV_FLOAT>();

}  // namespace da100
