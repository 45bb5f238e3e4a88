// The pitch of a host buffer whose descriptor names none.
#pragma once

#include <da100/format_codes.h>

#include <cstdint>

namespace da100 {

// 0 for a combination that has no layout.
constexpr uint32_t ComponentsPerPixel(DF_ColorSpace_t colorSpace, DF_ColorComponentOrder_t order) {
  switch (colorSpace) {
    case CS_SingleComponent: return 1;
    case CS_RGB:
      if (order == CCO_ARGB || order == CCO_BGRA || order == CCO_RGB4A || order == CCO_RGB4B) return 4;
      return order == CCO_RGB || order == CCO_BGR ? 3 : 0;
    case CS_YCbCr601:
    case CS_YCbCr709:
      if (order == CCO_YCbCr4A || order == CCO_YCbCr4B) return 4;
      return order == CCO_YCbCr3A || order == CCO_YCbCr3B ? 3 : 2;
  }
  return 0;
}

// 0 for a combination that has no layout. For CT_10Bit_2_8 this is the pitch of the byte plane.
constexpr uint32_t ComputeRowBytes(uint32_t width, DF_ColorSpace_t colorSpace, DF_ComponentType_t type,
                                   DF_ColorComponentOrder_t order) {
  constexpr uint32_t kV210GroupPixels = 48;
  const uint32_t components = ComponentsPerPixel(colorSpace, order);
  switch (type) {
    case CT_UCHAR:
    case CT_10Bit_2_8: return width * components;
    case CT_UCHAR_10BitIn:
    case CT_USHORT_10_6:
    case CT_USHORT_2_14:
    case CT_SHORT: return width * components * 2;
    case CT_FLOAT: return width * components * 4;
    case CT_V210: {  // whole groups, three components to four bytes
      const uint32_t groups = (width + kV210GroupPixels - 1) / kV210GroupPixels;
      return groups * kV210GroupPixels * components * 4 / 3;
    }
  }
  return 0;
}

}  // namespace da100
