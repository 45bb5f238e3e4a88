#include "da100/decode_geometry.h"

#include <bit>

#include "pipeline/host_rows.h"
#include "pipeline/row_bytes.h"

namespace da100 {
namespace {

// The planes hold 16-bit samples at full resolution, and bytes below it.
int PlaneSampleShift(const Configuration& config) { return config.ResolutionShift() > 0 ? 0 : 1; }

// How many lines of the full-resolution picture go to one row of a stored field. A reduced picture is one
// field already: half resolution keeps all its lines.
int LinesPerHostRow(const Configuration& config) {
  if (config.ResolutionShift() > 0) return 1 << config.ResolutionShift();
  return config.Fields() == kInterleavedFields ? 1 : 2;
}

}  // namespace

void DecodeGeometry::UpdateGeometry(const Configuration& config, HostPitch pitch) {
  componentType_ = config.format.componentType;
  resolutionShift_ = config.ResolutionShift();
  if (config.nativeFlag) {
    pixelShift_ = std::countr_zero(DefaultRowBytes(1, config.format.colorSpace, componentType_));
    rowPitch_ = pitch.rowBytes / LinesPerHostRow(config);
    highBytesStart_ =
        MakeSplitHostRows(config.Fields(), config.Lines(), pitch.rowBytes, pitch.fieldGap).highBytesStart;
  } else {
    pixelShift_ = PlaneSampleShift(config);
    rowPitch_ = config.CodedWidth() << pixelShift_ >> resolutionShift_;
  }
}

size_t DecodePlaneBytes(const Configuration& config) {
  return size_t{2} * config.CodedWidth() * config.Lines() << PlaneSampleShift(config);
}

}  // namespace da100
