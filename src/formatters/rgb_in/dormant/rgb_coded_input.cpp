// The input classes that gather macroblocks of R'G'B' as it is. The engine does not use them.
#include <algorithm>
#include <optional>

#include "formatters/common/input/dormant/block_gather.h"
#include "formatters/common/input/sample_levels.h"
#include "formatters/rgb_in/rgb_input.h"
#include "formatters/rgb_in/rgb_source.h"

namespace da100 {
namespace {

// Twelve blocks of 64 samples hold 16 x 16 pixels at full resolution for three components: 3 * 256
// = 12 * 64.
constexpr MacroblockShape kRgbCodedShape{16, 16, 12};

// The 10-bit code of a component.
template <class Component>
int NearestCodeOf(Component component) {
  return RoundWord(WordOf(component), kCodeBits);
}
// Adds 2 before the shift, so a code lies 8 above four times the byte: 16 gives 72. 255 gives
// 1028, beyond ten bits, and relies on the caller's clip.
int RaisedByteCode(uint8_t byte) { return (byte + 2) << 2; }
// Undoes the 257/256 stretch of 16-bit output as it goes to ten bits: 60395 gives (255 * 60395 +
// 8192) >> 14 = 940. The top word, 65535, gives 1020 and not 1023.
int ShortCode(uint16_t word) { return (255 * word + (1 << 13)) >> 14; }
// Rounding a word near the top can carry past ten bits, hence the limit.
int Top10Code(uint16_t word) { return std::min(NearestCodeOf(word), kMaxCode); }
// Cuts the low bits off where NearestCodeOf rounds, so the two 2.14 classes can differ by one
// code.
int TruncatedFixed214Code(int16_t value) { return WordOf(value) >> (kWordBits - kCodeBits); }

// The mapping to codes is a template argument, so it is fixed for each class. NearestCodeOf,
// itself a template, is resolved to the version that takes Component.
template <class Component, int (*kCodeOf)(Component)>
class RgbCodedInput : public CDCTInputFormatter {
 public:
  StageStatus FormatLines(const uint8_t*, int16_t*, uint32_t, uint32_t, const InputLineOptions*) override {
    return kStageNotSupported;
  }

 protected:
  // Fills each macroblock row in three passes, one for each colour, from the same interleaved
  // pixels. `range` is in codes before centring.
  void Gather(const BlockGather& gather, const uint8_t* src, PixelOrder order, SampleRange range) const {
    const size_t pixelBytes = order.components * sizeof(Component);
    const HostRows rows = InputRows(info_, info_.width * pixelBytes);
    gather.ForEachRow([&](PicturePlace place, int16_t* macroblock) {
      const uint8_t* pixels = src + rows.Offset(place.line) + place.x * pixelBytes;
      const auto gatherComponent = [&](size_t component, BlockRole blocks) {
        int16_t samples[kRunPixels];
        for (size_t x = 0; x < kRunPixels; ++x) {
          const int code = kCodeOf(ComponentAt<Component>(pixels + x * pixelBytes, component));
          // The clip must come before the centring, since the limits are for codes that start at
          // 0.
          samples[x] = static_cast<int16_t>(range.Clip(code) - kMidCode);
        }
        gather.StoreRow(samples, blocks, place.line, macroblock);
      };
      gatherComponent(order.red, kRedBlocks);
      gatherComponent(order.green, kGreenBlocks);
      gatherComponent(order.blue, kBlueBlocks);
    });
  }
};

// Clips to the luma limits. The chroma structure must tell the size of the order's pixels.
template <class Component, int (*kCodeOf)(Component), StageStatus kOtherStructure = kStageNotRgbCoded>
class PlainRgbCodedInput : public RgbCodedInput<Component, kCodeOf> {
 public:
  StageStatus FormatBlocks(const uint8_t* src, int16_t* blocks, uint32_t count,
                           const InputLineOptions* options) override {
    const FormatterInfo_t& info = this->Info();
    // Has to come before `*options` is dereferenced below; any status other than zero ends the
    // call.
    if (const StageStatus status = CheckInputArguments(*this, src, blocks, options)) return status;
    const std::optional<PixelOrder> order = RgbCodedPixelOrder(info.componentOrder);
    if (!order) return kStageNotSupported;

    const BlockGather gather(*this, kRgbCodedShape, PartialRows::kPairs, *options, blocks, count);
    // Padding comes before the structure is looked at, so `blocks` may already have been written
    // to when a structure is refused below.
    gather.Pad(kCodeBits);
    const ChromaStructure structure = info.chromaStructure;
    // Two kinds of refusal: a structure that is not R'G'B' gets the status chosen by the class,
    // and one whose pixel size disagrees with the order is not supported.
    if (structure != kRgbThreeComponents && structure != kRgbFourComponents) return kOtherStructure;
    if (structure != RgbCodedStructure(*order)) return kStageNotSupported;
    this->Gather(gather, src, *order, {info.clipLimits.lumaMin, info.clipLimits.lumaMax});
    return kStageOk;
  }
};

// Does not look at the chroma structure and clips only to the ten-bit range, so codes outside the
// luma limits survive here but not in the plain class.
template <class Component, int (*kCodeOf)(Component)>
class SimdRgbCodedInput : public RgbCodedInput<Component, kCodeOf> {
 public:
  StageStatus FormatBlocks(const uint8_t* src, int16_t* blocks, uint32_t count,
                           const InputLineOptions* options) override {
    const std::optional<PixelOrder> order = RgbCodedPixelOrder(this->Info().componentOrder);
    // The order is tested before the arguments, so a call that is wrong in both ways reports
    // kStageNotSupported, where the plain class reports the argument status.
    if (!order) return kStageNotSupported;
    if (const StageStatus status = CheckInputArguments(*this, src, blocks, options)) return status;

    const BlockGather gather(*this, kRgbCodedShape, PartialRows::kLines, *options, blocks, count);
    gather.Pad(Sse2Levels(this->Info(), false).bitDepth);
    this->Gather(gather, src, *order, {0, kMaxCode});
    return kStageOk;
  }
};

// The twins map bytes differently, even before clipping: 16 becomes 72 here, by RaisedByteCode,
// while the SSE2 class takes the nearest code.
class CBaseDCTRGBInputFormatter_RGB_UCHAR : public PlainRgbCodedInput<uint8_t, RaisedByteCode> {};
class COptDCTRGBInputFormatter_RGB_UCHAR : public SimdRgbCodedInput<uint8_t, NearestCodeOf> {};

class CBaseDCTRGBInputFormatter_RGB_SHORT : public PlainRgbCodedInput<uint16_t, ShortCode> {};
class COPtDCTRGBInputFormatter_RGB_SHORT : public SimdRgbCodedInput<uint16_t, ShortCode> {};

class CBaseDCTRGBInputFormatter_RGB_USHORT_10_6 : public PlainRgbCodedInput<uint16_t, Top10Code> {};
class COptDCTRGBInputFormatter_RGB_USHORT_10_6 : public SimdRgbCodedInput<uint16_t, Top10Code> {};

class CBaseDCTRGBInputFormatter_RGB_USHORT_2_14
    : public PlainRgbCodedInput<int16_t, NearestCodeOf, kStageNotSupported> {};
class COptDCTRGBInputFormatter_RGB_USHORT_2_14 : public SimdRgbCodedInput<int16_t, TruncatedFixed214Code> {};

}  // namespace

constinit const InputTwins kRgb8RgbCodedInput =
    InputTwins::Of<CBaseDCTRGBInputFormatter_RGB_UCHAR, COptDCTRGBInputFormatter_RGB_UCHAR>();
constinit const InputTwins kRgb16RgbCodedInput =
    InputTwins::Of<CBaseDCTRGBInputFormatter_RGB_SHORT, COPtDCTRGBInputFormatter_RGB_SHORT>();
constinit const InputTwins kRgb10RgbCodedInput =
    InputTwins::Of<CBaseDCTRGBInputFormatter_RGB_USHORT_10_6, COptDCTRGBInputFormatter_RGB_USHORT_10_6>();
constinit const InputTwins kRgb214RgbCodedInput =
    InputTwins::Of<CBaseDCTRGBInputFormatter_RGB_USHORT_2_14, COptDCTRGBInputFormatter_RGB_USHORT_2_14>();

}  // namespace da100
