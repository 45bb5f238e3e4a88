// Y'CbCr host pixels from macroblocks that hold R'G'B'. The engine does not use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "formatters/common/color_matrices.h"
#include "formatters/common/dormant/rgb_block_row.h"
#include "formatters/common/yuv/blocks.h"

namespace da100 {

// The components are on whatever scale ConvertRgbPixel was given, so whoever encodes them must use
// the same kBits.
struct YuvPixel {
  uint16_t y, cb, cr;
};

// Pixel `x` of a block row, converted on the scale `kBits`.
template <int kBits>
YuvPixel ConvertRgbPixel(const RgbToYCbCrMatrix& matrix, const RgbBlockRow& row, size_t rowPixels, size_t x) {
  const auto component = [&](RgbBlockRow::Component blocks) {
    return ToWord<kBlockBits>(blocks.At(x, rowPixels)) >> (kWordBits - kBits);
  };
  const int red = component(row.red), green = component(row.green), blue = component(row.blue);
  const auto weigh = [&](RgbWeights weights, int offset) {
    // Adding half of kMatrixOne before the shift rounds to nearest instead of down.
    const int sum = weights.red * red + weights.green * green + weights.blue * blue + kMatrixOne / 2;
    // Chroma sums can be negative, so the neutral offset is added before clamping. On an 8-bit
    // scale a chroma sum of zero becomes 128, and results are held to 0..255. Luma gets no offset.
    return static_cast<uint16_t>(std::clamp((sum >> kMatrixShift) + offset, 0, (1 << kBits) - 1));
  };
  constexpr int kNeutral = 1 << (kBits - 1);
  return {weigh(matrix.y, 0), weigh(matrix.cb, kNeutral), weigh(matrix.cr, kNeutral)};
}

// The order of averaging and encoding can change the result. If an encoding dropped two low bits,
// samples 3 and 5 would give 4 >> 2 = 1 averaged first, but (0 + 1) / 2 = 0 averaged afterwards.
enum class ChromaMean { kOfSamples, kOfHostElements };

// The plain classes give a pair the mean chroma of its pixels.
template <class PairEncoding, int kScale = kWordBits, ChromaMean kMean = ChromaMean::kOfSamples,
          StageStatus kOtherChroma = kStageNotSupported>
struct MeanChromaRule : PlainWriter<PairEncoding> {
  using Plain = PlainWriter<PairEncoding>;
  static constexpr int kBits = kScale;

  // Only 4:2:2 is taken; for anything else the caller gets kRefusal, which each instantiation can
  // choose.
  static bool Takes(const FormatterInfo_t& info) { return info.chromaStructure == kChroma422; }
  static constexpr StageStatus kRefusal = kOtherChroma;

  static auto Elements(YuvPixel a, YuvPixel b) {
    if constexpr (kMean == ChromaMean::kOfSamples) {
      return Plain::template Encode<kBits>({a.y, Half(a.cb, b.cb), b.y, Half(a.cr, b.cr)});
    } else {
      // Both encodings carry the same luma and differ only in chroma, so the luma can be taken
      // from the first.
      const auto first = Plain::template Encode<kBits>({a.y, a.cb, b.y, a.cr});
      const auto second = Plain::template Encode<kBits>({a.y, b.cb, b.y, b.cr});
      return decltype(first){first.y0, Half(first.cb, second.cb), first.y1, Half(first.cr, second.cr)};
    }
  }

 private:
  template <class T>
  static T Half(T a, T b) {
    // Rounds down: 5 and 6 give 5. For uint16_t the sum is formed in int and cannot wrap.
    return static_cast<T>((a + b) / 2);
  }
};

// How a SIMD class cuts a 16-bit result down before it encodes it.
struct WordLimits {
  // The range is applied first and the mask to its result: keptBits of 0xFFC0 would turn 0x1234
  // into 0x1200.
  uint16_t min = kMinVideoWord;
  uint16_t max = kMaxVideoWord;
  uint16_t keptBits = 0xFFFF;
};

enum class Resolutions { kFullOnly, kAll };

// The SIMD classes give a pair the chroma of its first pixel.
template <class PairEncoding, Resolutions kResolutions, WordLimits kLimits = WordLimits{}>
struct FirstChromaRule : PlainWriter<PairEncoding> {
  // Makes WalkMacroblocksToHost skip the step that moves the macroblock record on, which it
  // reserves for plain classes.
  static constexpr bool kSimd = true;
  static constexpr int kBits = kWordBits;

  // Looks at the resolution alone, not at the chroma structure. A refused one ends in kStageOk
  // with nothing written.
  static bool Takes(const FormatterInfo_t& info) {
    const bool reduced = info.resolution == RES_Half || info.resolution == RES_Quarter;
    return info.resolution == RES_Full || (reduced && kResolutions == Resolutions::kAll);
  }
  static constexpr StageStatus kRefusal = kStageOk;

  // The chroma of b is computed by the caller but dropped here.
  static auto Elements(YuvPixel a, YuvPixel b) {
    return PlainWriter<PairEncoding>::template Encode<kBits>(
        SamplePair{a.y, a.cb, b.y, a.cr}.Map([](uint16_t word) {
          return static_cast<uint16_t>(std::clamp<int>(word, kLimits.min, kLimits.max) & kLimits.keptBits);
        }));
  }
};

// Rule is both the policy and the writer: it decides which pictures are taken, the scale of the
// conversion and how two pixels become one host pair. Blocks are walked row by row, and each pixel
// is converted on its own before Rule joins it with its neighbour.
template <class Rule>
class RgbCodedYuvOutput : public CDCTOutputFormatter {
 public:
  StageStatus FormatBlocks(uint16_t* blocks, uint8_t* dst, uint32_t count,
                           MacroblockOutputInfo* macroblock) override {
    if (const StageStatus status = CheckBlockArguments(*this, blocks, dst, macroblock)) return status;
    // The refusal comes before the walk, so neither the host buffer nor the macroblock record has
    // been changed by then.
    if (!Rule::Takes(info_)) return Rule::kRefusal;

    const RgbToYCbCrMatrix matrix = RgbToYCbCr(info_.matrix601);
    const size_t pixels = BlockRowPixels(info_);
    const auto writeRow = [&](const RgbBlockRow& row, typename Rule::Target to) {
      to.WritePairs(pixels, [&](size_t x) {
        return Rule::Elements(ConvertRgbPixel<Rule::kBits>(matrix, row, pixels, x),
                              ConvertRgbPixel<Rule::kBits>(matrix, row, pixels, x + 1));
      });
    };
    // Passing Rule as the writer lets the walk take the target layout, the component order check
    // and kSimd from it.
    return WalkMacroblocksToHost<RgbBlockRow, Rule>(*this, blocks, dst, count, *macroblock, writeRow);
  }
};

}  // namespace da100
