// The coded raster: Y'CbCr macroblocks to R'G'B'.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/chroma_expansion.h"
#include "formatters/common/macroblock_walk.h"
#include "formatters/common/rgb_out/plain_kernels.h"
#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

// Writes two pixels from block samples. The second lies between the pair's chroma and that `nextChroma`
// samples on: 1, or 0 at the end of a row.
template <class Encoder>
void YCbCrPairToRGB(uint8_t* dst, PixelOrder order, const uint16_t* y, const uint16_t* cb, const uint16_t* cr,
                    size_t nextChroma, bool matrix601) {
  const CoarseKernel<kCodeBits, MeanUp> kernel{YCbCrToRgb(matrix601)};
  const auto codes = Scaled<CodeOfBlockSample>(SamplesOf(PlanarLine<const uint16_t>{y, cb, cr}));
  const HostRow<Encoder> pair{dst, order};
  pair.StorePixel(0, kernel(codes.luma(0), codes.chroma(0), codes.chroma(0)));
  // A `nextChroma` of 0 puts the pair's own chroma on both sides, so nothing past the end of the
  // row is read.
  pair.StorePixel(1, kernel(codes.luma(1), codes.chroma(0), codes.chroma(nextChroma)));
}

// `kConvertPair` is called with the parameters of YCbCrPairToRGB, and must write exactly two
// pixels of the encoder's size.
template <class Encoder, auto kConvertPair, ChromaExpansion kExpansion>
struct PlainBlocks {
  static StageStatus Format(CDCTOutputFormatter& formatter, uint16_t* blocks, uint8_t* dst, uint32_t count,
                            const MacroblockOutputInfo& macroblock) {
    const FormatterInfo_t& info = formatter.Info();
    // Any order but ARGB is written as BGRA here, whereas SimdBlocks writes nothing for an order
    // it does not know.
    const PixelOrder order = PixelOrderOr(info.componentOrder, kBgra);
    const size_t pixels = BlockRowPixels(info);
    const auto write = [&](const YuvBlockRow& row, uint8_t* to) {
      for (size_t x = 0; x < pixels; x += 2) {
        // Half a row is 8, 4 or 2 pixels, so a pair never straddles the two luma blocks. In a row
        // of 16, the pair at 8 starts at sample 0 of the right block, with chroma sample 4.
        const uint16_t* y = x < pixels / 2 ? row.leftLuma + x : row.rightLuma + (x - pixels / 2);
        // In a row of 16 the pair at 12 may look at chroma sample 7, but the pair at 14 already
        // uses that last one and gets 0.
        const size_t nextChroma = x + 2 < pixels ? 1 : 0;
        kConvertPair(to + x * kRgbPixelBytes<Encoder>, order, y, row.cb + x / 2, row.cr + x / 2, nextChroma,
                     info.matrix601);
      }
    };
    // Must precede the walk, which reads its chroma from the same `blocks`.
    ExpandChroma(formatter, kExpansion, blocks, count, macroblock);
    return WalkMacroblocksToPixels<YuvBlockRow>(formatter, blocks, dst, count, macroblock,
                                                kRgbPixelBytes<Encoder>, write);
  }
};

template <class Encoder, ChromaExpansion kExpansion>
struct SimdBlocks {
  static StageStatus Format(CDCTOutputFormatter& formatter, uint16_t* blocks, uint8_t* dst, uint32_t count,
                            const MacroblockOutputInfo& macroblock) {
    const FormatterInfo_t& info = formatter.Info();
    ExpandChroma(formatter, kExpansion, blocks, count, macroblock);
    // The test follows the expansion, so with any other order the chroma step has still run on
    // `blocks`, while `dst` stays untouched and the call succeeds.
    if (!IsArgbOrBgra(info.componentOrder)) return kStageOk;

    const auto walk = [&](auto write) {
      return WalkMacroblocksToPixels<YuvBlockRow>(formatter, blocks, dst, count, macroblock,
                                                  kRgbPixelBytes<Encoder>, write);
    };
    // Set up once from the formatter's info and then used for all rows of the call.
    const Sse2Kernel<Encoder> kernel(info);
    const size_t pixels = BlockRowPixels(info);
    // Rows of 8 or 4 pixels, at half and quarter resolution, are too short for ConvertGroup, which
    // takes 16 at once.
    if (pixels < kGroupPixels) {
      return walk([=](const YuvBlockRow& row, uint8_t* to) {
        kernel.ConvertGathered(Scaled<LevelOfBlockSample>(SamplesOf(row, pixels)), 0, pixels, to);
      });
    }
    return walk([=](const YuvBlockRow& row, uint8_t* to) {
      // At full resolution a row is exactly one group: 8 luma samples from each of the two blocks,
      // and 8 each of Cb and Cr.
      kernel.ConvertGroup(YCbCrGroup::From<kBlockSampleToLevel>(row.leftLuma, row.rightLuma, row.cb, row.cr),
                          to);
    });
  }
};

}  // namespace da100
