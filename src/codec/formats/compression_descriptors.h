// The four compressed formats that the codec offers.
#pragma once

#include <array>

#include "da100/bitstream/video_standard.h"
#include "da100/comp_info.h"

namespace da100 {

// Derives a record from the standard that FindVideoStandard gives for the id. Heights are per
// field and the rate is per frame: 1080 lines in two fields give a fieldHeight of 540, and 60 /
// 1.001 fields a second give about 29.97 frames. The first lines, 21 and 584 or 26 and 0, are also
// those of the SS_1080i and SS_720p groups in raster_geometry.cpp, so the two places have to
// agree.
constexpr CompInfo_t DescribeCompression(uint32_t id, DF_BitRateType_t bitRateType) {
  constexpr uint32_t kBitRate = 100'000'000;
  const VideoStandard& standard = *FindVideoStandard(id);
  const bool interlaced = standard.IsInterlaced();
  const uint32_t fieldCount = interlaced ? 2 : 1;
  const uint32_t width = standard.fullWidth;
  const uint32_t fieldHeight = standard.lines / fieldCount;
  // Hosts get the exact bits of the rate, and 60 / 1.001 is not the same double as 60000 / 1001.0.
  const double fieldRate = standard.Is50Hz() ? 50 : 60 / 1.001;
  // Fields that are not named here, such as param08, take the default that CompInfo_t gives them,
  // or an empty value.
  return {
      .compressionId = id,
      .compressionName = {"DA100 HD"},
      .fieldCount = fieldCount,
      .width = width,
      .fieldHeight = fieldHeight,
      .compressedFrameType = DF_CompressedFrameType_t{1},
      .codecName = {"DA100"},
      .bitRate = kBitRate,
      .frameSize = static_cast<uint32_t>(standard.FrameBytes()),
      .param12 = 1,
      .frameLayout = interlaced ? FL_TwoFields : FL_Progressive,
      .field1FirstLine = interlaced ? 21u : 26u,
      .field2FirstLine = interlaced ? 584u : 0u,
      .signalStandard = interlaced ? SS_1080i : SS_720p,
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
      .codedWidth = static_cast<uint32_t>(standard.codedWidth),
      .codedHeight = fieldHeight,
      .bitRateType = bitRateType,
      .frameRate = fieldRate / fieldCount,
      .param45 = kBitRate,
  };
}

// The position counts: the pair ranges in supported_formats.h refer to these records by index,
// with 0 and 1 joined to SS_1080i families and 2 and 3 to SS_720p ones.
inline constexpr std::array<CompInfo_t, 4> kCompressionDescriptors = {
    DescribeCompression(kStandard1080i50, DF_BitRateType_t{1}),
    DescribeCompression(kStandard1080i60, DF_BitRateType_t{1}),
    DescribeCompression(kStandard720p60, DF_BitRateType_t{1}),
    DescribeCompression(kStandard720p50, DF_BitRateType_t{4}),
};

}  // namespace da100
