// The codec's statement of the uncompressed formats that go with each compressed one. No host format is
// checked against it: the engine and the transmogrifier decide what is accepted.
#pragma once

#include <da100/guid.h>

#include <array>
#include <span>

#include "codec/formats/field_orders.h"
#include "da100/comp_info.h"
#include "da100/uncompressed_format_desc.h"

namespace da100 {

// Every compression of the first range goes with every format of the second. Both are inclusive indices.
struct FormatPairRange {
  uint32_t firstCompression;
  uint32_t lastCompression;
  uint32_t firstFormat;
  uint32_t lastFormat;
};

struct CodecCapabilities {
  GUID classId;
  std::span<const CompInfo_t> compressions;
  std::span<const UncompressedFormatDesc> formats;
  std::span<const FormatPairRange> encodePairs;
  std::span<const FormatPairRange> decodePairs;
};

// A family of formats: each enumeration field is a mask of the values allowed.
constexpr UncompressedFormatDesc FormatFamily(DF_SignalStandard_t standard, uint32_t colorSpaces,
                                              uint32_t componentTypes,
                                              DF_Resolution_t resolution = RES_Full) {
  const bool rgb = colorSpaces == CS_RGB;
  const uint32_t yCbCrOrders = componentTypes == CT_V210 ? CCO_CbYCrY : CCO_YCbYCr | CCO_CbYCrY;
  const uint32_t wholeFrames = standard == SS_1080i ? kTwoFieldOrders : kAllLinesOrders;
  const uint32_t singleFields = standard == SS_1080i ? kOneFieldOrders : kAlternateLinesOrders;
  return {
      .colorSpace = DF_ColorSpace_t{colorSpaces},
      .colorComponentOrder = DF_ColorComponentOrder_t{rgb ? CCO_ARGB | CCO_BGRA : yCbCrOrders},
      .chromaSubSampling = rgb ? CSS_444 : CSS_422,
      .resolution = resolution,
      .signalStandard = standard,
      .componentType = DF_ComponentType_t{componentTypes},
      .componentRangeType = DF_ComponentRangeType_t{1},
      .bufferFieldOrder = DF_BufferFieldOrder_t{resolution == RES_Full ? wholeFrames : singleFields},
      .bufferLineOrientation = DF_BufferLineOrientation_t{1},
      .rasterGeometryType = DF_RasterGeometryType_t{RGT_SignalStandard | RGT_NativeCompressed},
      .boolA = rgb ? kMoxTrue : kMoxFalse,
      .u32A = 16,
      .boolB = rgb ? kMoxTrue : kMoxAny,
  };
}

inline constexpr uint32_t kYCbCrComponentTypes = CT_UCHAR | CT_USHORT_10_6 | CT_USHORT_2_14 | CT_10Bit_2_8;
inline constexpr uint32_t kRgbComponentTypes = CT_UCHAR | CT_USHORT_10_6 | CT_USHORT_2_14 | CT_SHORT;

inline constexpr std::array<UncompressedFormatDesc, 14> kUncompressedFormats = {
    /*  0 */ FormatFamily(SS_1080i, CS_YCbCr709, kYCbCrComponentTypes),
    /*  1 */ FormatFamily(SS_1080i, CS_RGB, kRgbComponentTypes),
    /*  2 */ FormatFamily(SS_720p, CS_YCbCr709, kYCbCrComponentTypes),
    /*  3 */ FormatFamily(SS_720p, CS_RGB, kRgbComponentTypes),
    /*  4 */ FormatFamily(SS_1080i, CS_YCbCr601 | CS_YCbCr709, CT_UCHAR, RES_Half),
    /*  5 */ FormatFamily(SS_720p, CS_YCbCr601 | CS_YCbCr709, CT_UCHAR, RES_Half),
    /*  6 */ FormatFamily(SS_1080i, CS_YCbCr601 | CS_YCbCr709, CT_UCHAR, RES_Quarter),
    /*  7 */ FormatFamily(SS_720p, CS_YCbCr601 | CS_YCbCr709, CT_UCHAR, RES_Quarter),
    /*  8 */ FormatFamily(SS_1080i, CS_YCbCr601, kYCbCrComponentTypes),
    /*  9 */ FormatFamily(SS_720p, CS_YCbCr601, kYCbCrComponentTypes),
    /* 10 */ FormatFamily(SS_1080i, CS_YCbCr709, CT_V210),
    /* 11 */ FormatFamily(SS_1080i, CS_YCbCr601, CT_V210),
    /* 12 */ FormatFamily(SS_720p, CS_YCbCr709, CT_V210),
    /* 13 */ FormatFamily(SS_720p, CS_YCbCr601, CT_V210),
};

// clang-format off
inline constexpr std::array<FormatPairRange, 6> kEncodeFormatPairs = {{
    {0, 0, 0, 1}, {1, 1, 0, 1}, {2, 2, 2, 3}, {3, 3, 2, 3},  // BT.709 and R'G'B'
    {0, 1, 10, 10},             {2, 3, 12, 12},              // BT.709 v210
}};

inline constexpr std::array<FormatPairRange, 18> kDecodeFormatPairs = {{
    {0, 0, 0, 1}, {1, 1, 0, 1}, {2, 2, 2, 3}, {3, 3, 2, 3},  // BT.709 and R'G'B'
    {0, 0, 4, 4}, {1, 1, 4, 4}, {2, 2, 5, 5}, {3, 3, 5, 5},  // half resolution
    {0, 0, 6, 6}, {1, 1, 6, 6}, {2, 2, 7, 7}, {3, 3, 7, 7},  // quarter resolution
    {0, 0, 8, 8}, {1, 1, 8, 8}, {2, 2, 9, 9}, {3, 3, 9, 9},  // BT.601
    {0, 1, 10, 11},             {2, 3, 12, 13},              // v210
}};
// clang-format on

}  // namespace da100
