// Macroblocks that hold R'G'B' already, to pixels of three or four components. The engine does not use them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "formatters/common/dormant/rgb_block_row.h"
#include "formatters/common/rgb_out/rgb_pixel.h"
#include "formatters/common/row_samples.h"

namespace da100 {

// A 14-bit sample plus 8, half of the 16 steps that make up one 10-bit code, shifts down to the
// nearest code: 100 gives 108 >> 4 = 6, which is level 384. The top sample 16383 would round to
// 1024, whose level does not fit 16 bits and would wrap to 0, turning white into black, so codes
// stop at 1023.
constexpr int LevelOfNearestCode(int sample) {
  return LevelOfCode(std::min(CodeOfBlockSample(sample + 8), kMaxCode));
}

// A family's rule derives from this one and hides what differs.
struct RgbCodedRule {
  static constexpr SampleScale kScale = LevelOfNearestCode;
  static constexpr StageStatus kPlanesStatus = kStageNotSupported;
};

template <class Encoder, class Rule>
class RgbCodedRgbOutput : public CDCTOutputFormatter {
 public:
  StageStatus FormatBlocks(uint16_t* blocks, uint8_t* dst, uint32_t count,
                           MacroblockOutputInfo* macroblock) override {
    if (const StageStatus status = CheckBlockArguments(*this, blocks, dst, macroblock)) return status;
    const std::optional<PixelOrder> order = RgbCodedPixelOrder(info_.componentOrder);
    // Refuses comes first and is handed an empty order too. The plain class answers that with
    // kStageNotSupported, whereas the SIMD class does not look at the order, so the next line ends
    // its call with kStageOk and nothing written.
    if (Refuses(order)) return kStageNotSupported;
    if (!order) return kStageOk;

    // Pixels of three components are packed without a gap, so the step follows the order and is
    // not kRgbPixelBytes, which counts four.
    const size_t pixelBytes = order->components * sizeof(typename Encoder::Component);
    const auto write = [&](const RgbBlockRow& row, uint8_t* to) {
      ConvertRow(row, {to, *order, Encoder::kOpaque});
    };
    return WalkMacroblocksToPixels<RgbBlockRow>(*this, blocks, dst, count, *macroblock, pixelBytes, write);
  }

  StageStatus FormatLine(void*, void*, void*, uint8_t*, uint32_t, uint32_t, const OutputLineInfo*) override {
    return kStageNotSupported;
  }
  StageStatus FormatPlanes(const uint8_t*, const uint8_t*, uint8_t*, uint32_t,
                           const OutputLineInfo*) override {
    return Rule::kPlanesStatus;
  }
  StageStatus Reserved() override { return kStageNotSupported; }

 private:
  virtual bool Refuses(std::optional<PixelOrder> order) const = 0;

  void ConvertRow(const RgbBlockRow& row, const HostRow<Encoder>& host) const {
    const size_t pixels = BlockRowPixels(info_);
    for (size_t x = 0; x < pixels; ++x) {
      const auto level = [&](const RgbBlockRow::Component& component) {
        return static_cast<uint16_t>(Rule::kScale(component.At(x, pixels)));
      };
      host.StorePixel(x, {level(row.red), level(row.green), level(row.blue)});
    }
  }
};

// The chroma structure must tell the size of the order's pixels.
template <class Encoder, class Rule = RgbCodedRule>
class PlainRgbCodedRgbOutput : public RgbCodedRgbOutput<Encoder, Rule> {
  bool Refuses(std::optional<PixelOrder> order) const override {
    // The test for an empty order must come first, since the comparison dereferences it.
    return !order || this->Info().chromaStructure != RgbCodedStructure(*order);
  }
};

template <class Encoder, class Rule = RgbCodedRule>
class SimdRgbCodedRgbOutput : public RgbCodedRgbOutput<Encoder, Rule> {
  // Depends on the resolution alone, so an order that is missing passes here and is left to
  // FormatBlocks.
  bool Refuses(std::optional<PixelOrder>) const override { return this->Info().resolution != RES_Full; }
};

}  // namespace da100
