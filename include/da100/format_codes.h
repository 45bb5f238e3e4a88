// The enumerations in which a data format describes a picture. Each value is one bit, so that a set of
// allowed values is a mask.
#pragma once

#include <cstdint>

namespace da100 {

enum DF_ComponentType_t : uint32_t {
  CT_UCHAR = 1,
  CT_UCHAR_10BitIn = 2,
  CT_USHORT_10_6 = 4,  // ten significant bits at the top of a word
  CT_USHORT_2_14 = 8,  // signed 2.14 fixed point
  CT_SHORT = 16,       // R'G'B' only
  CT_FLOAT = 32,       // Y'CbCr only
  CT_10Bit_2_8 = 64,   // a plane of the two low bits, then a plane of the eight high bits
  CT_V210 = 1024,
};

enum DF_ColorSpace_t : uint32_t {
  CS_RGB = 2,
  CS_YCbCr601 = 4,
  CS_YCbCr709 = 8,
};

enum DF_ColorComponentOrder_t : uint32_t {
  CCO_YCbYCr = 1,
  CCO_CbYCrY = 2,
  CCO_ARGB = 4,
  CCO_BGRA = 8,
  CCO_RGB = 64,
  CCO_BGR = 128,
};

enum DF_Resolution_t : uint32_t {
  RES_Full = 1,
  RES_Half = 2,
  RES_Quarter = 4,
};

}  // namespace da100
