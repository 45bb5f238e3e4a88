#include "da100/configuration.h"

#include "pipeline/row_bytes.h"

namespace da100 {
namespace {

bool IsRgb(const UncompressedFormatDesc& format) { return format.colorSpace == CS_RGB; }

bool OutputKnowsOrder(const UncompressedFormatDesc& format) {
  const DF_ColorComponentOrder_t order = format.colorComponentOrder;
  if (IsRgb(format)) return order == CCO_ARGB || order == CCO_BGRA;
  return order == CCO_YCbYCr || order == CCO_CbYCrY || format.componentType == CT_V210;
}

// An input formatter takes an order that it does not know for one that it does, of the same pixel size. An
// R'G'B' order without a pixel size would leave the host's pitch unknown.
bool InputKnowsPixelSize(const UncompressedFormatDesc& format) {
  const DF_ColorComponentOrder_t order = format.colorComponentOrder;
  if (IsRgb(format)) return ComponentsPerPixel(CS_RGB, order) == 4;
  return order != CCO_YCbCr3A && order != CCO_YCbCr3B && order != CCO_YCbCr4A && order != CCO_YCbCr4B;
}

}  // namespace

bool Configuration::Supports(CodecOperation_t operation) const {
  const bool reduced = ResolutionShift() > 0;
  const bool oneField = HasOneField(Fields());
  if (operation == CO_Encode) return !reduced && !oneField && InputKnowsPixelSize(format);

  if (reduced && (IsRgb(format) || format.componentType != CT_UCHAR)) return false;
  if (oneField && format.componentType == CT_10Bit_2_8) return false;
  return OutputKnowsOrder(format);
}

bool Configuration::HasRaster() const {
  if (format.resolution == RES_Full) return Fields() != kUnknownFields;
  return ResolutionShift() > 0 && HasOneField(Fields());
}

}  // namespace da100
