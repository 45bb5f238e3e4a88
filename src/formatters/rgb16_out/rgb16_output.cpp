#include "formatters/rgb16_out/rgb16_output.h"

#include "formatters/common/rgb_out/blocks.h"
#include "formatters/common/rgb_out/dormant/byte_lines.h"
#include "formatters/common/rgb_out/dormant/lines_420.h"
#include "formatters/common/rgb_out/dormant/planes.h"
#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/common/rgb_out/lines.h"
#include "formatters/common/rgb_out/rgb_output.h"
#include "formatters/rgb16_out/rgb16_byte_lines.h"
#include "formatters/rgb16_out/rgb16_encoders.h"

namespace da100 {
namespace {

// The rules are those of operations that the engine does not use.
struct Rgb16PlaneRule : PlaneRule {
  static constexpr OtherChroma kOtherChroma = OtherChroma::kRefused;
  static constexpr SampleScale kLumaScale = StretchedLevelOfByte;
};

constexpr int SaturatedLevel(int sample) { return std::min(sample << kBlockSampleToLevel, kMaxLevel); }
constexpr int SaturatedSignedLevel(int sample) { return sample > INT16_MAX ? 0 : SaturatedLevel(sample); }

template <SampleScale kSampleScale>
struct Rgb16CodedRule {
  static constexpr SampleScale kScale = kSampleScale;
  static constexpr StageStatus kPlanesStatus = kStageOk;
};

class CBaseDCTOutputFormatter_RGB_SHORT
    : public RgbOutput<PlainBlocks<WholeLevel, ChromaExpansion::kStaggered>> {};

class CBaseDCTOutputFormatter_RGB_SHORT_10BitIn
    : public TenBitLineOutput<CBaseDCTOutputFormatter_RGB_SHORT, FineLines<WholeLevel>,
                              FineLines420<WholeLevel>> {};

class COptDCTOutputFormatter_RGB_SHORT
    : public RgbOutput<SimdBlocks<StretchedLevel, ChromaExpansion::kStaggered>,
                       SimdByteLines<WholeLevel, Rgb16ByteLineRule>, SimdPlanes<WholeLevel, Rgb16PlaneRule>> {
};

class COptDCTOutputFormatter_RGB_SHORT_10BitIn
    : public TenBitLineOutput<COptDCTOutputFormatter_RGB_SHORT, SimdLines<WholeLevel>,
                              SimdLines420<WholeLevel, OtherChroma::kRefused>> {};

class CBaseDCTRGBOutputFormatter_RGB_SHORT
    : public PlainRgbCodedRgbOutput<StretchedLevel, Rgb16CodedRule<SaturatedLevel>> {};
class COptDCTRGBOutputFormatter_RGB_SHORT
    : public SimdRgbCodedRgbOutput<StretchedLevel, Rgb16CodedRule<SaturatedSignedLevel>> {};

}  // namespace

constinit const OutputFamily kRgb16Output = {
    .blocks = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_SHORT, COptDCTOutputFormatter_RGB_SHORT>(),
    .tenBitLines = OutputTwins::Of<CBaseDCTOutputFormatter_RGB_SHORT_10BitIn,
                                   COptDCTOutputFormatter_RGB_SHORT_10BitIn>(),
};

constinit const OutputTwins kRgb16RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_SHORT, COptDCTRGBOutputFormatter_RGB_SHORT>();

}  // namespace da100
