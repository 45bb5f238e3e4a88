// The classes that write R'G'B'-coded macroblocks as 16-bit R'G'B'. The engine does not use them.
#include <algorithm>
#include <cstdint>

#include "formatters/common/rgb_out/dormant/rgb_coded_blocks.h"
#include "formatters/rgb16_out/rgb16_encoders.h"
#include "formatters/rgb16_out/rgb16_output.h"

namespace da100 {
namespace {

// The limit is applied while the value is still an int, so a large sample stops at kMaxLevel and
// does not wrap in 16 bits.
constexpr int SaturatedLevel(int sample) { return std::min(sample << kBlockSampleToLevel, kMaxLevel); }
// A sample of 32768 or more has the sign bit of a 16-bit word set and gives 0; 32767 still takes
// the saturating path.
constexpr int SaturatedSignedLevel(int sample) { return sample > INT16_MAX ? 0 : SaturatedLevel(sample); }

// Has no base rule to fall back on, so it must itself supply each member the templates ask for.
template <SampleScale kSampleScale>
struct Rgb16CodedRule {
  static constexpr SampleScale kScale = kSampleScale;
  static constexpr StageStatus kPlanesStatus = kStageOk;
};

class CBaseDCTRGBOutputFormatter_RGB_SHORT
    : public PlainRgbCodedRgbOutput<StretchedLevel, Rgb16CodedRule<SaturatedLevel>> {};
class COptDCTRGBOutputFormatter_RGB_SHORT
    : public SimdRgbCodedRgbOutput<StretchedLevel, Rgb16CodedRule<SaturatedSignedLevel>> {};

}  // namespace

constinit const OutputTwins kRgb16RgbCodedOutput =
    OutputTwins::Of<CBaseDCTRGBOutputFormatter_RGB_SHORT, COptDCTRGBOutputFormatter_RGB_SHORT>();

}  // namespace da100
