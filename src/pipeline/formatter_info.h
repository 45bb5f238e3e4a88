// The description of a picture and its host buffer from which every formatter and colour converter works.
#pragma once

#include <da100/format_codes.h>

#include <cstdint>

namespace da100 {

// How chroma is sampled on the codec's side. DA100 is always 4:2:2.
enum ChromaStructure : uint32_t {
  kChroma422 = 1,
  kRgbThreeComponents = 2,
  kRgbFourComponents = 4,
  kChroma420Blocks = 8,
  kChroma411Blocks = 32,
  kChroma420Lines = 256,
  kChroma420LinesB = 512,  // only 8-bit planar input knows it, as a second code for 4:2:0
};

// The order of a macroblock's blocks. DA100 is always MBL_YYYYCrCrCbCb.
enum MacroblockLayout : uint32_t {
  MBL_YYCrCb16 = 1,
  MBL_YYCrCb8 = 2,
  MBL_YYYYCrCrCbCb = 3,
  MBL_YYYYCbCbCrCr = 4,
  MBL_YYYYCbCrCbCr = 5,
  MBL_RGB12 = 7,
  MBL_YYCbCr8 = 8,
};

constexpr bool HasEightLines(MacroblockLayout layout) {
  return layout == MBL_YYCrCb8 || layout == MBL_YYCbCr8;
}

struct ClipLimits {
  uint16_t lumaMax = 255;
  uint16_t lumaMin = 0;
  uint16_t chromaMax = 255;
  uint16_t chromaMin = 0;
};

struct FormatterInfo_t {
  // The host buffer.
  uint16_t width = 0;  // pixels; that of the full-resolution picture when macroblocks are formatted
  uint16_t lines = 0;
  DF_Resolution_t resolution{};
  DF_ColorSpace_t colorSpace{};  // also a converter's mode: the space that it converts to
  DF_ColorComponentOrder_t componentOrder{};
  uint32_t fieldOrder = 0;   // see FieldLayoutOf
  bool fieldsApart = true;   // the fields lie as `fieldOrder` says
  uint32_t inRowBytes = 0;   // encode; 0 stands for a row without padding
  uint32_t outRowBytes = 0;  // decode; likewise
  uint32_t fieldGap = 0;     // bytes between the end of the first stored field and the start of the second

  // The codec's side.
  ChromaStructure chromaStructure{};
  MacroblockLayout blockLayout{};
  uint8_t bitDepth = 0;
  ClipLimits clipLimits{};         // of the samples that an input formatter delivers
  uint16_t firstRowOffset = 0;     // rows that a partial macroblock lacks at its bottom
  uint32_t planarSampleBytes = 2;  // of the planes that an input formatter fills
  bool singleFieldPlanar = false;  // those planes hold one field
  bool bandPlanar = false;         // or just the lines that one call asks for
  uint32_t planeStepMode = 0;      // FormatPlanes: 1 takes every source line, anything else every other

  // Colour.
  bool convertColor = false;    // output is converted between BT.709 and BT.601
  bool matrix601 = false;       // R'G'B' is related to Y'CbCr by the BT.601 matrix, not BT.709
  uint16_t rgbMatrixIndex = 0;  // FormatPlanes' choice of matrix
  bool tentFilter = false;      // R'G'B' input filters chroma 1-2-1 before it drops every other sample
};

}  // namespace da100
