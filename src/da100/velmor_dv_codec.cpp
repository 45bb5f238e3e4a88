/*
 * Creates the codec object and turns configurations, parameter codes and standard ids into calls
 * on its engine. Codes and ids that are not known are answered here and never reach the engine.
 */
#include "da100/velmor_dv_codec.h"

#include <new>

#include "da100/startup.h"

namespace da100 {

DVCode VelmorDVCodec::Configure(const UncompressedFormatDesc& format, const CompInfo_t& compression,
                                CodecOperation_t operation) {
  // Passed on separately, since the engine's own Configure gets only the format and the operation.
  engine_.SetVideoStandard(compression.compressionId);
  // Any other geometry keeps the raster of the previous configuration.
  if (format.rasterGeometryType == RGT_SignalStandard) engine_.SetNativeFlag(false);
  if (format.rasterGeometryType == RGT_NativeCompressed) engine_.SetNativeFlag(true);
  return engine_.Configure(format, operation);
}

DVCode VelmorDVCodec::GetParameter(int32_t code, uint32_t* value) const {
  switch (code) {
    case DV_PARAM_ENCODE_FLAG: *value = engine_.GetEncodeFlag(); return DV_OK;
    case DV_PARAM_TENT_FILTER: *value = engine_.GetTentFilterFlag(); return DV_OK;
    default: return DV_ERR_PARAMETER_CODE;
  }
}

DVCode VelmorDVCodec::SetParameter(int32_t code, uint32_t value) {
  switch (code) {
    case DV_PARAM_ENCODE_FLAG: return engine_.SetEncodeFlag(value);
    case DV_PARAM_TENT_FILTER: return engine_.SetTentFilterFlag(value);
    default: return DV_ERR_PARAMETER_CODE;
  }
}

DVCode VelmorDVCodec::SetVideoStandard(uint32_t id) {
  // Checked first, so that after an unknown id the engine still has the standard it had before.
  if (!FindVideoStandard(id)) return DV_ERR_VIDEO_STANDARD;
  engine_.SetVideoStandard(id);
  return DV_OK;
}

// Null means either that startup has not run or that there was no memory for the object, which
// nothrow reports without an exception.
std::unique_ptr<IVelmorCodecInterface> CreateVelmorDVCodec() {
  if (!g_dvCodecStarted) return nullptr;
  FactoryContext context;
  return std::unique_ptr<IVelmorCodecInterface>(new (std::nothrow)
                                                    VelmorDVCodec(*InitFactoryContext(&context)));
}

}  // namespace da100
