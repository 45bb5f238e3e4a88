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
  CS_SingleComponent = 1,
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
  // Orders of which the codec knows only the number of components to a pixel.
  CCO_YCbCr3A = 16,
  CCO_YCbCr3B = 32,
  CCO_YCbCr4A = 256,
  CCO_YCbCr4B = 512,
  CCO_RGB4A = 2048,
  CCO_RGB4B = 4096,
};

enum DF_Resolution_t : uint32_t {
  RES_Full = 1,
  RES_Half = 2,
  RES_Quarter = 4,
};

enum DF_SignalStandard_t : uint32_t {
  SS_525 = 2,
  SS_625 = 8,
  SS_1080i = 32,
  SS_1080p = 64,
  SS_720p = 128,
  SS_Custom = 1024,
};

enum DF_RasterGeometryType_t : uint32_t {
  RGT_INVALID = 0,
  RGT_SignalStandard = 1,  // the standard's full raster: 1920 or 1280 wide
  RGT_HarbellCanonical = 2,
  RGT_NativeCompressed = 4,  // the coded raster: 1440, 1280 or 960 wide
  RGT_CustomGeometry = 8,
};

// Which lines a buffer holds, and in what order. Field 1 is the picture's even lines, counted from 0.
enum DF_BufferFieldOrder_t : uint32_t {
  // Two-field standards.
  BFO_Interleaved = 1,
  BFO_InterleavedSD = 2,
  BFO_Field1First = 4,  // one field after the other, kBDAttr_FieldGap bytes between them
  BFO_Field2First = 8,
  BFO_Field1Only = 16,
  BFO_Field2Only = 32,
  // The same layouts for progressive standards.
  BFO_Progressive = 64,
  BFO_EvenLinesFirst = 128,
  BFO_OddLinesFirst = 256,
  BFO_EvenLinesOnly = 512,
  BFO_OddLinesOnly = 1024,
};

enum DF_ChromaSubSampling_t : uint32_t {
  CSS_422 = 1,
  CSS_444 = 4,
};

enum DF_FrameLayout_t : uint32_t {
  FL_Progressive = 1,
  FL_TwoFields = 2,
};

// The codec only carries the values of these; their meaning is the host's.
enum DF_AspectRatio_t : uint32_t {};
enum DF_BitRateType_t : uint32_t {};
enum DF_BufferLineOrientation_t : uint32_t {};
enum DF_ColorSiting_t : uint32_t {};
enum DF_ComponentRangeType_t : uint32_t {};
enum DF_CompressedFrameType_t : uint32_t {};
enum DF_CompressionFactorLabelType_t : uint32_t {};
enum DF_CompressionFamilyEnum_t : uint32_t {};
enum DF_CompressionType_t : uint32_t {};
enum DF_Level_t : uint32_t {};
enum DF_Profile_t : uint32_t {};
enum DF_SampleType_t : uint32_t {};

}  // namespace da100
