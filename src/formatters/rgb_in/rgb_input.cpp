/*
 * Binds readers of R'G'B' pixels to gathering rules and exports the resulting input classes as
 * plain and SSE2 pairs. A rule names the reader and holds constants on partial rows, signedness
 * and byte planes; InputFormatterOf turns it into a class. One plain class adds a check of its own
 * before it hands blocks on to the shared code.
 */
#include "formatters/rgb_in/rgb_input.h"

#include "formatters/common/input/input_formatter_of.h"
#include "formatters/rgb_in/plain_rgb_reader.h"
#include "formatters/rgb_in/sse2_rgb_reader.h"

namespace da100 {
namespace {

using PlainByteRule = PlainInputRule<PlainRgbReader<uint8_t, RGBPairToYCbCr_UCHAR>>;
using PlainWordRule = PlainInputRule<PlainRgbReader<uint16_t, RGBPairToYCbCr_16>>;
using PlainFixed214Rule = PlainInputRule<PlainRgbReader<int16_t, RGBPairToYCbCr_USHORT_2_14>>;

struct PlainTop10Rule : PlainWordRule {
  // Hides the inherited kGather as a whole. Fields not named here take GatherRule's defaults, not
  // what the base rule had set; the same holds for the rules below.
  static constexpr GatherRule kGather{.alwaysSigned = true};
};

struct SimdByteRule : SimdInputRule<Sse2RgbReader<ByteWidening>> {
  static constexpr GatherRule kGather{.partialRows = PartialRows::kLinesHalvedIn411};
  // Byte planes are kept at eight bits here, where the 16-bit and 2.14 rules name a separate
  // byte-plane reader that scales to kCodeBits.
  static constexpr BytePlaneRule kBytePlanes{.codeBits = kByteBits, .rawChroma = true};
};

struct SimdShortRule : SimdInputRule<Sse2RgbReader<ShortWidening>> {
  using BytePlaneReader = Sse2RgbReader<ShortWidening, ScaledCode<kCodeBits>>;
  static constexpr BytePlaneRule kBytePlanes{.dropsSecondField = false};
};

// Shares `alwaysSigned` with the plain rule for this format; the two must change together if the
// twins are to agree on the sign of their samples.
struct SimdTop10Rule : SimdInputRule<Sse2RgbReader<Top10Widening>> {
  static constexpr GatherRule kGather{
      .partialRows = PartialRows::kLines, .alwaysSigned = true, .unfiltered420ByLines = true};
  static constexpr BytePlaneRule kBytePlanes{.dropsSecondField = false};
};

// Lines and byte planes each get a reader of their own: lines take the nearest ten-bit code but
// scale for bytes, and byte planes scale for ten bits.
struct SimdFixed214Rule : SimdInputRule<Sse2RgbReader<Fixed214Widening>> {
  using LineReader = Sse2RgbReader<Fixed214Widening, NearestCode<kCodeBits>, ScaledCode<kByteBits>>;
  using BytePlaneReader = Sse2RgbReader<Fixed214Widening, ScaledCode<kCodeBits>>;
};

class CBaseDCTInputFormatter_RGB_UCHAR : public InputFormatterOf<PlainByteRule> {};
class COptDCTInputFormatter_RGB_UCHAR : public InputFormatterOf<SimdByteRule> {};

// Refuses one of the chroma structures for which the other classes gather nothing.
class CBaseDCTInputFormatter_RGB_SHORT : public InputFormatterOf<PlainWordRule> {
 public:
  StageStatus FormatBlocks(const uint8_t* src, int16_t* blocks, uint32_t count,
                           const InputLineOptions* options) override {
    constexpr uint32_t kRefusedStructure = 16;
    // Comes before the structure test, so bad arguments report their own status even when the
    // structure would be refused too.
    if (const StageStatus status = CheckInputArguments(*this, src, blocks, options)) return status;
    if (info_.chromaStructure == kRefusedStructure) return kStageNotSupported;
    // The qualified name calls the base version directly; a plain virtual call would come back
    // here without end.
    return InputFormatterOf::FormatBlocks(src, blocks, count, options);
  }
};
class COptDCTInputFormatter_RGB_SHORT : public InputFormatterOf<SimdShortRule> {};

class CBaseDCTInputFormatter_RGB_USHORT_10_6 : public InputFormatterOf<PlainTop10Rule> {};
class COptDCTInputFormatter_RGB_USHORT_10_6 : public InputFormatterOf<SimdTop10Rule> {};

class CBaseDCTInputFormatter_RGB_USHORT_2_14 : public InputFormatterOf<PlainFixed214Rule> {};
class COptDCTInputFormatter_RGB_USHORT_2_14 : public InputFormatterOf<SimdFixed214Rule> {};

}  // namespace

// The header's extern declaration gives this const table external linkage, which a namespace-scope
// const would otherwise lack. The plain class comes first in each pair and the SSE2 class second,
// so swapping them would exchange their roles.
constinit const InputTwins kRgb8Input =
    InputTwins::Of<CBaseDCTInputFormatter_RGB_UCHAR, COptDCTInputFormatter_RGB_UCHAR>();
constinit const InputTwins kRgb16Input =
    InputTwins::Of<CBaseDCTInputFormatter_RGB_SHORT, COptDCTInputFormatter_RGB_SHORT>();
constinit const InputTwins kRgb10Input =
    InputTwins::Of<CBaseDCTInputFormatter_RGB_USHORT_10_6, COptDCTInputFormatter_RGB_USHORT_10_6>();
constinit const InputTwins kRgb214Input =
    InputTwins::Of<CBaseDCTInputFormatter_RGB_USHORT_2_14, COptDCTInputFormatter_RGB_USHORT_2_14>();

}  // namespace da100
