// The host's pixel buffer, as its data format describes it.
#pragma once

#include <da100/value_types.h>

#include <cstdint>

namespace da100 {

struct UncompressedFormatDesc {
  DF_ColorSpace_t colorSpace{};
  DF_ColorComponentOrder_t colorComponentOrder{};
  DF_ChromaSubSampling_t chromaSubSampling{};
  DF_Resolution_t resolution{};
  DF_SignalStandard_t signalStandard{};
  DF_ComponentType_t componentType{};
  DF_ComponentRangeType_t componentRangeType{};
  DF_BufferFieldOrder_t bufferFieldOrder{};  // the engine expects 1, 4, 8, 16 or 32
  DF_BufferLineOrientation_t bufferLineOrientation{};
  DF_RasterGeometryType_t rasterGeometryType{};
  _moxBool boolA{};
  uint32_t u32A{};
  _moxBool boolB{};
};

}  // namespace da100
