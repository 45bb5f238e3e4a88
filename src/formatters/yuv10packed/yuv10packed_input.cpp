// The input classes of 8+2 and v210 Y'CbCr.
#include "formatters/common/input/input_formatter_of.h"
#include "formatters/common/yuv/readers.h"
#include "formatters/yuv10packed/dormant/v210_block_reader.h"
#include "formatters/yuv10packed/split_pixels.h"
#include "formatters/yuv10packed/v210_sse2_reader.h"
#include "formatters/yuv10packed/yuv10packed_formatters.h"

namespace da100 {
namespace {

// The two rules are about FormatBlocks, which the engine does not use, and in which the twins gather alike.

// The options name the planes of a row of macroblocks.
template <class Twin>
struct SplitRule : Twin {
  static constexpr GatherRule kGather{};

  static HostSurface<SplitDecoding::Source> MacroblockRow(const FormatterInfo_t& info, const uint8_t* /*src*/,
                                                          const InputLineOptions& options,
                                                          uint32_t /*count*/) {
    return {info,
            {options.highBitsSource, options.lowBitsSource, IsChromaFirst(info)},
            InputRowBytes(info, SplitDecoding::Source::TightRowBytes(info.width))};
  }
};

// A single macroblock may start inside a word.
template <class Twin>
struct V210Rule : Twin {
  using BlockReader = V210BlockReader;
  static constexpr GatherRule kGather{};

  static HostSurface<V210Decoding::Source> MacroblockRow(const FormatterInfo_t& info, const uint8_t* src,
                                                         const InputLineOptions& options, uint32_t count) {
    auto host = V210Decoding::Source::OfFrame(info, src, options);
    if (count == 1) host.origin.slot = V210SlotOfPhase(options.startPhase);
    return host;
  }
};

// Unlike its twin, it knows only the engine's field orders, always finds fields that are apart in `src`, and
// always fills planes of the picture's height.
class CBaseInputFormatterYUV_10_2_8
    : public InputFormatterOf<SplitRule<PlainInputRule<PlainReader<SplitDecoding>>>> {
 public:
  StageStatus FormatLines(const uint8_t* src, int16_t* dst, uint32_t firstLine, uint32_t endLine,
                          const InputLineOptions* options) override {
    if (const StageStatus status = CheckInputArguments(*this, src, dst, options)) return status;
    if (info_.fieldOrder != FieldLayoutOf(info_.fieldOrder)) return kStageBadLayout;
    FormatterInfo_t info = info_;
    info.firstRowOffset = 0;
    info.singleFieldPlanar = false;
    const InputLineOptions withoutPlanes{.keepUnsigned = options->keepUnsigned};
    return ReadLines(info, src, dst, firstLine, endLine, info.fieldsApart ? withoutPlanes : *options);
  }
};
class COptInputFormatter_YUV_10Bit_2_8
    : public InputFormatterOf<SplitRule<SimdInputRule<Sse2Reader<SplitDecodingKernel>>>> {};

class CBaseInputFormatterYUV_V210
    : public InputFormatterOf<V210Rule<PlainInputRule<PlainReader<V210Decoding>>>> {};
class COptDCTInputFormatter_YUV_V210 : public InputFormatterOf<V210Rule<SimdInputRule<V210Sse2Reader>>> {};

}  // namespace

constinit const InputTwins kYuvSplitInput =
    InputTwins::Of<CBaseInputFormatterYUV_10_2_8, COptInputFormatter_YUV_10Bit_2_8>();
constinit const InputTwins kYuvV210Input =
    InputTwins::Of<CBaseInputFormatterYUV_V210, COptDCTInputFormatter_YUV_V210>();

}  // namespace da100
