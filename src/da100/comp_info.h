// A compressed format: one field for each attribute of its host data format. The paramNN and boolN values
// are carried to the host and mean nothing to the codec.
#pragma once

#include <da100/value_types.h>

#include <cstdint>

namespace da100 {

struct CompInfo_t {
  uint32_t compressionId{};
  Text compressionName{};
  uint32_t fieldCount{};
  uint32_t width{};
  uint32_t fieldHeight{};
  DF_CompressedFrameType_t compressedFrameType{};
  Text codecName{};
  uint32_t bitRate{};
  uint32_t param08{};
  uint32_t frameSize{};
  uint32_t param10{};
  uint32_t param11{};
  uint32_t param12{};
  DF_FrameLayout_t frameLayout{};
  uint32_t field1FirstLine{};
  uint32_t field2FirstLine{};
  DF_SignalStandard_t signalStandard{};
  DF_CompressionType_t compressionType{};
  DF_CompressionFamilyEnum_t compressionFamily{};
  DF_CompressionFactorLabelType_t compressionFactorLabel{};
  uint32_t param20{};
  DF_ComponentType_t componentType{};
  DF_ComponentRangeType_t componentRangeType{};
  DF_ColorSpace_t colorSpace{};
  DF_ChromaSubSampling_t chromaSubSampling{};
  uint32_t storedHeight{};
  uint32_t storedWidth{};
  uint32_t param27{};
  uint32_t param28{};
  uint32_t param29{};
  DF_AspectRatio_t aspectRatio{};
  _moxBool boolA{};
  _moxBool boolB{};
  DF_ColorSiting_t colorSiting{};
  uint32_t codedWidth{};
  uint32_t codedHeight{};
  uint32_t param36{};
  uint32_t param37{};
  DF_Profile_t profile{};
  DF_Level_t level{};
  DF_BitRateType_t bitRateType{};
  uint32_t param41{};
  uint32_t param42{};
  double frameRate{};
  uint32_t param44{};
  uint32_t param45{};
  uint32_t param46{};
  _moxBool boolC{};
  uint32_t param48{};
};

}  // namespace da100
