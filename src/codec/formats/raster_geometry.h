// The rasters that a host buffer can have.
#pragma once

#include <da100/format_codes.h>

#include <array>
#include <optional>

namespace da100 {

struct RasterInfo_t {
  DF_SignalStandard_t signalStandard;
  uint32_t fieldCount;
  uint32_t lineCount;  // of each field
  uint32_t width;
  DF_Resolution_t resolution;
  DF_BufferFieldOrder_t fieldOrder;
  bool isStandardDefinition;
  uint32_t canonicalExtraLines;  // above each field's picture in a buffer of RGT_HarbellCanonical
  uint32_t field1FirstLine;      // line numbers of the signal
  uint32_t field2FirstLine;

  friend bool operator==(const RasterInfo_t&, const RasterInfo_t&) = default;
};

extern const std::array<RasterInfo_t, 65> kRasterGeometryTable;

// Null if the table has no such raster.
const RasterInfo_t* FindRasterInfo(DF_SignalStandard_t signalStandard, DF_Resolution_t resolution,
                                   DF_BufferFieldOrder_t fieldOrder);

// The raster that goes with a compressed format of SS_Custom. None for a resolution or a field order of 0.
std::optional<RasterInfo_t> BuildCustomRasterInfo(uint32_t codedWidth, uint32_t codedHeight,
                                                  DF_Resolution_t resolution,
                                                  DF_BufferFieldOrder_t fieldOrder);

}  // namespace da100
