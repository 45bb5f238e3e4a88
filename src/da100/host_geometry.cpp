#include "da100/host_geometry.h"

namespace da100 {
namespace {

uint32_t DefaultRowBytes(const Configuration& config) {
  return DefaultRowBytes(config.format.componentType, config.format.colorSpace, config.HostWidth());
}

// A v210 line ends with the word of its last sample, short of its padding.
size_t UsedRowBytes(const Configuration& config) {
  if (config.format.componentType != CT_V210) return DefaultRowBytes(config);
  const V210Place end = V210PlaceOf(config.HostWidth());
  return end.byteOffset + (end.phase > 0 ? sizeof(uint32_t) : 0);
}

// A reduced picture is one field already: half resolution keeps all its lines.
int RowShift(const Configuration& config) {
  if (config.ResolutionShift() > 0) return config.ResolutionShift();
  return config.Fields() == kInterleavedFields ? 0 : 1;
}

}  // namespace

bool RowBytesFit(const Configuration& config, int32_t rowBytes) {
  // The rows of the low-bits plane are a quarter as long.
  if (config.format.componentType == CT_10Bit_2_8 && rowBytes % 4 != 0) return false;
  return rowBytes == 0 || rowBytes >= static_cast<int32_t>(UsedRowBytes(config));
}

DVCode CheckHostBuffer(const Configuration& config, CodecOperation_t operation, HostPitch pitch) {
  if (!config.Supports(operation) || !config.HasRaster()) return DV_ERR_NOT_SUPPORTED;
  if (!RowBytesFit(config, pitch.rowBytes)) return DV_ERR_ROW_BYTES;
  return pitch.fieldGap < 0 ? DV_ERR_INTER_FIELD_GAP : DV_OK;
}

HostGeometry::HostGeometry(const Configuration& config, HostPitch pitch)
    : componentType_(config.format.componentType),
      rowBytes_(pitch.rowBytes != 0 ? pitch.rowBytes : DefaultRowBytes(config)),
      fieldGap_(pitch.fieldGap),
      pixelBytes_(BytesPerPixel(componentType_, config.format.colorSpace)),
      resolutionShift_(config.ResolutionShift()),
      rowShift_(RowShift(config)),
      highBytesStart_(
          MakeSplitHostRows(config.Fields(), config.Lines(), rowBytes_, fieldGap_).highBytesStart) {}

}  // namespace da100
