// The output classes of 8+2 Y'CbCr.
#include "formatters/common/yuv/yuv_output.h"
#include "formatters/yuv10packed/split_pixels.h"
#include "formatters/yuv10packed/yuv10packed_formatters.h"
#include "formatters/yuv8/uchar_pixels.h"

namespace da100 {
namespace {

// Assembles the 8+2 output classes from a writer, a rule set and an encoding for planes. The two
// 10-bit line classes derive from the finished ones, so a change to a writer or a rule set reaches
// them too. The family at the end is the one object visible outside.
constexpr OutputRules kPlainRules{
    .byteLines = {.refusesOddWidth = false},
    .planes = {.width = PlaneRules::kFromRowBytes, .converts = false},
};
constexpr OutputRules kSimdRules{
    .planes = {.limit = PlaneRules::kLimitAfterConversion},
};

// FormatPlanes writes no low bits, only 8-bit rows.
using PlaneEncoding = UcharEncoding;

class CBaseOutputFormatter_YUV_10Bit_2_8
    : public YuvOutput<PlainWriter<SplitEncoding>, kPlainRules, PlaneEncoding> {};
class COptOutputFormatter_YUV_10Bit_2_8
    : public YuvOutput<Sse2Writer<SplitEncodingKernel>, kSimdRules, PlaneEncoding> {};
class CBaseOutputFormatter_YUV_10Bit_2_8_10BitIn
    : public YuvTenBitLineOutput<CBaseOutputFormatter_YUV_10Bit_2_8> {};
class COptOutputFormatter_YUV_10Bit_2_8_10BitIn
    : public YuvTenBitLineOutput<COptOutputFormatter_YUV_10Bit_2_8> {};

}  // namespace

// Byte-line twins come first and 10-bit line twins second. Both entries are built by
// OutputTwins::Of, so the compiler would not notice a swap.
constinit const OutputFamily kYuvSplitOutput{
    OutputTwins::Of<CBaseOutputFormatter_YUV_10Bit_2_8, COptOutputFormatter_YUV_10Bit_2_8>(),
    OutputTwins::Of<CBaseOutputFormatter_YUV_10Bit_2_8_10BitIn, COptOutputFormatter_YUV_10Bit_2_8_10BitIn>(),
};

}  // namespace da100
