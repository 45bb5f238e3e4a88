// The four compressed formats that the codec offers.
#pragma once

#include <array>

#include "da100/comp_info.h"

namespace da100 {

// What sets one DA100 format apart from the others of its signal standard.
struct CompressionVariant {
  uint32_t id;
  DF_SignalStandard_t signalStandard;
  uint32_t codedWidth;
  uint32_t frameSize;
  double frameRate;
  uint32_t bitRateType;
};

constexpr CompInfo_t DescribeCompression(const CompressionVariant& variant) {
  constexpr uint32_t kBitRate = 100'000'000;
  const bool interlaced = variant.signalStandard == SS_1080i;
  const uint32_t width = interlaced ? 1920 : 1280;
  const uint32_t fieldHeight = interlaced ? 540 : 720;
  return {
      .compressionId = variant.id,
      .compressionName = {"DA100 HD"},
      .fieldCount = interlaced ? 2u : 1u,
      .width = width,
      .fieldHeight = fieldHeight,
      .compressedFrameType = DF_CompressedFrameType_t{1},
      .codecName = {"DA100"},
      .bitRate = kBitRate,
      .frameSize = variant.frameSize,
      .param12 = 1,
      .frameLayout = interlaced ? FL_TwoFields : FL_Progressive,
      .field1FirstLine = interlaced ? 21u : 26u,
      .field2FirstLine = interlaced ? 584u : 0u,
      .signalStandard = variant.signalStandard,
      .compressionType = DF_CompressionType_t{2},
      .compressionFamily = DF_CompressionFamilyEnum_t{0x40000},
      .compressionFactorLabel = DF_CompressionFactorLabelType_t{8},
      .param20 = 1,
      .componentType = CT_UCHAR_10BitIn,
      .componentRangeType = DF_ComponentRangeType_t{1},
      .colorSpace = CS_YCbCr709,
      .chromaSubSampling = CSS_422,
      .storedHeight = fieldHeight,
      .storedWidth = width,
      .aspectRatio = DF_AspectRatio_t{2},
      .boolB = kMoxAny,
      .colorSiting = DF_ColorSiting_t{32},
      .codedWidth = variant.codedWidth,
      .codedHeight = fieldHeight,
      .bitRateType = DF_BitRateType_t{variant.bitRateType},
      .frameRate = variant.frameRate,
      .param45 = kBitRate,
  };
}

// Hosts get the exact bits of the frame rates, and 30 / 1.001 is not the same double as 30000 / 1001.0.
inline constexpr std::array<CompInfo_t, 4> kCompressionDescriptors = {
    DescribeCompression({2400, SS_1080i, 1440, 576'000, 25, 1}),
    DescribeCompression({2401, SS_1080i, 1280, 480'000, 30 / 1.001, 1}),
    DescribeCompression({2402, SS_720p, 960, 240'000, 60 / 1.001, 1}),
    DescribeCompression({2403, SS_720p, 960, 288'000, 50, 4}),
};

}  // namespace da100
