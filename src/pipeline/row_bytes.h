// The pitch of a host buffer that states none.
#pragma once

#include <da100/format_codes.h>

#include <cstdint>

#include "pipeline/v210_layout.h"

namespace da100 {

// 0 for a colour space or an order without a rule.
constexpr uint32_t ComponentsPerPixel(uint32_t colorSpace, uint32_t componentOrder) {
  if (colorSpace == CS_RGB) {
    switch (componentOrder) {
      case CCO_ARGB:
      case CCO_BGRA:
      case CCO_RGB4A:
      case CCO_RGB4B: return 4;
      case CCO_RGB:
      case CCO_BGR: return 3;
      default: return 0;
    }
  }
  if (colorSpace == CS_YCbCr601 || colorSpace == CS_YCbCr709) {
    switch (componentOrder) {
      case CCO_YCbCr4A:
      case CCO_YCbCr4B: return 4;
      case CCO_YCbCr3A:
      case CCO_YCbCr3B: return 3;
      default: return 2;
    }
  }
  return colorSpace == CS_SingleComponent ? 1 : 0;
}

// The bytes of a line of `width` pixels, or 0 for a format without a rule. For CT_10Bit_2_8 this is the line
// of the byte plane.
constexpr uint32_t ComputeRowBytes(uint32_t width, uint32_t colorSpace, uint32_t componentType,
                                   uint32_t componentOrder) {
  const uint32_t components = ComponentsPerPixel(colorSpace, componentOrder);
  switch (componentType) {
    case CT_UCHAR:
    case CT_10Bit_2_8: return width * components;
    case CT_UCHAR_10BitIn:
    case CT_USHORT_10_6:
    case CT_USHORT_2_14:
    case CT_SHORT: return width * components * 2;
    case CT_FLOAT: return width * components * 4;
    case CT_V210: return V210RowBytes(width) * components / 2;
    default: return 0;
  }
}

// The same for the pixels that the formatters read and write, whatever order the host names: 4:2:2 Y'CbCr, or
// else four components.
constexpr uint32_t DefaultRowBytes(uint32_t width, uint32_t colorSpace, uint32_t componentType) {
  const bool yCbCr = colorSpace == CS_YCbCr601 || colorSpace == CS_YCbCr709;
  return yCbCr ? ComputeRowBytes(width, colorSpace, componentType, CCO_CbYCrY)
               : ComputeRowBytes(width, CS_RGB, componentType, CCO_ARGB);
}

}  // namespace da100
