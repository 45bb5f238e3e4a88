/*
 * Turns the ratio and resolution into filter tables for the subclasses, and works out where lines
 * start in the packed planes and how long a host row is.
 */
#include "pipeline/resampler/resampler.h"

#include "pipeline/row_bytes.h"

namespace da100 {

StageStatus CResampler::Init(const ResamplerInitParams* params) {
  params_ = *params;
  const bool reduced = params_.resolution == RES_Half || params_.resolution == RES_Quarter;
  switch (params_.ratioMode) {
    case RR_1440To1920:
    case RR_960To1280:
      upFilters_ = {&kFilterUp4to3, &kFilterUp4to3};
      downFilters_ = {&kFilterDown3to4, &kFilterDown3to4};
      if (reduced) draftTaps_ = kDraftTaps4Phase;
      break;
    case RR_1280To1920:
      upFilters_ = {&kFilterUp3to2Luma, &kFilterUp3to2Chroma};
      downFilters_ = {&kFilterDown2to3Luma, &kFilterDown2to3Chroma};
      if (reduced) draftTaps_ = kDraftTaps3Phase;
      break;
    case RR_Quad:
      upFilters_ = {&kFilterUpX4, &kFilterUpX4};
      downFilters_ = {&kFilterDownX4, &kFilterDownX4};
      break;
    default: return kStageNotSupported;
  }
  // Reached only with a known ratio, so a first Init that is refused leaves Ready() false.
  initialised_ = true;
  return kStageOk;
}

bool CResampler::Ready() const {
  // A luma width of 1 would halve to chroma lines without a sample.
  const auto fits = [](int width) { return width >= 2 && width <= kMaxWidth; };
  return initialised_ && fits(params_.srcWidth) && fits(params_.dstWidth);
}

size_t CResampler::HostRowBytes() const {
  if (params_.rowBytes != 0) return params_.rowBytes;
  // For example, 1920 pixels of 8-bit Y'CbCr take 3840 bytes.
  return DefaultRowBytes(params_.dstWidth, params_.colorSpace, params_.componentType);
}

ptrdiff_t CResampler::LineOffset(int lumaWidth, int lines, ResamplePlane plane, int line) {
  // The luma plane is as large as two chroma planes.
  const ptrdiff_t chromaPlanesBefore = plane == kLumaPlane ? 0 : plane == kCbPlane ? 2 : 3;
  return (chromaPlanesBefore * lines + line) * PlaneWidth(lumaWidth, plane);
}

}  // namespace da100
