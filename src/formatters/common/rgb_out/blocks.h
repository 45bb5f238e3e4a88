// The coded raster: Y'CbCr macroblocks to R'G'B'.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formatters/common/dormant/chroma_expansion.h"
#include "formatters/common/macroblock_walk.h"
#include "formatters/common/rgb_out/plain_kernels.h"
#include "formatters/common/rgb_out/sse2_kernel.h"

namespace da100 {

template <class Encoder, ChromaExpansion kExpansion>
struct PlainBlocks {
  static StageStatus Format(CDCTOutputFormatter& formatter, uint16_t* blocks, uint8_t* dst, uint32_t count,
                            const MacroblockOutputInfo& macroblock) {
    const FormatterInfo_t& info = formatter.Info();
    const CoarseKernel<10, MeanUp> kernel{YCbCrToRgb(info.matrix601)};
    const PixelOrder order = PixelOrderOr(info.componentOrder, kBgra);
    const size_t pixels = BlockRowPixels(info);
    const auto write = [&](const YuvBlockRow& row, uint8_t* to) {
      ConvertRun(Scaled<CodeOfBlockSample>(SamplesOf(row, pixels)), {.end = pixels}, kernel,
                 HostRow<Encoder>{to, order});
    };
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
    if (!IsArgbOrBgra(info.componentOrder)) return kStageOk;

    const auto walk = [&](auto write) {
      return WalkMacroblocksToPixels<YuvBlockRow>(formatter, blocks, dst, count, macroblock,
                                                  kRgbPixelBytes<Encoder>, write);
    };
    const Sse2Kernel<Encoder> kernel(info);
    const size_t pixels = BlockRowPixels(info);
    if (pixels < kGroupPixels) {
      return walk([=](const YuvBlockRow& row, uint8_t* to) {
        kernel.ConvertGathered(Scaled<LevelOfBlockSample>(SamplesOf(row, pixels)), 0, pixels, to);
      });
    }
    return walk([=](const YuvBlockRow& row, uint8_t* to) {
      kernel.ConvertGroup(YCbCrGroup::From<kBlockSampleToLevel>(row.leftLuma, row.rightLuma, row.cb, row.cr),
                          to);
    });
  }
};

}  // namespace da100
