// Converts a buffer of samples between 8 bits and another component type, or from 8-bit Y'CbCr to R'G'B'.
// The component does not use it: the formatters do all the work on pixels.
#pragma once

#include <da100/format_codes.h>
#include <da100/results.h>

namespace da100 {

inline constexpr auto CMR_BufferTooSmall = CodecResult{128};

struct ComponentTypeConverter {
  // With `toRGB` the source is 8-bit Cb Y Cr Y, and `componentOrder` is that of the destination.
  // A failure writes nothing.
  CodecResult Convert(const uint8_t* source, uint32_t sourceSize, uint8_t* destination,
                      uint32_t destinationSize, bool toRGB) const;

  DF_ComponentType_t sourceType{};
  DF_ComponentType_t destinationType{};
  DF_ColorSpace_t colourSpace{};
  DF_ColorComponentOrder_t componentOrder{};
  DF_BufferFieldOrder_t fieldOrder{};  // of a CT_10Bit_2_8 source
  uint32_t width = 0;                  // for CT_V210 and for `toRGB`
};

}  // namespace da100
