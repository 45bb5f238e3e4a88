#include "da100/host_buffer.h"

#include "pipeline/row_bytes.h"
#include "pipeline/v210_layout.h"

namespace da100 {
namespace {

uint32_t OwnRowBytes(const Configuration& config) {
  return DefaultRowBytes(config.HostWidth(), config.format.colorSpace, config.format.componentType);
}

// A v210 line ends with the word of its last sample, short of its padding.
size_t UsedRowBytes(const Configuration& config) {
  if (config.format.componentType != CT_V210) return OwnRowBytes(config);
  const V210Place end = V210PlaceOf(config.HostWidth());
  return end.byteOffset + (end.phase > 0 ? sizeof(uint32_t) : 0);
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

HostPitch ResolvePitch(const Configuration& config, HostPitch pitch) {
  if (pitch.rowBytes == 0) pitch.rowBytes = OwnRowBytes(config);
  return pitch;
}

size_t PictureBytes(const Configuration& config, HostPitch pitch) {
  const DF_ComponentType_t type = config.format.componentType;
  const bool halfTheLines = config.ResolutionShift() == 0 && HasOneField(config.Fields());
  size_t bytes = size_t{1} * pitch.rowBytes * config.Lines() / (halfTheLines ? 2 : 1);
  if (type == CT_10Bit_2_8) bytes += bytes / 4;
  if (HasTwoStoredFields(config.Fields())) bytes += pitch.fieldGap;
  // The last row needs no padding, except that a v210 line clears its own.
  return type == CT_V210 ? bytes : bytes - (pitch.rowBytes - UsedRowBytes(config));
}

}  // namespace da100
