// Horizontal scaling between the coded width and the host width, a band of lines at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <da100/format_codes.h>

#include "pipeline/resampler/filter_tables.h"
#include "platform/stage_status.h"

namespace da100 {

class CDCTOutputFormatter;

// The coded width to the host width; an encoder scales the other way.
enum ResampleRatio : uint32_t {
  RR_1440To1920 = 1,
  RR_1280To1920 = 2,
  RR_960To1280 = 3,
  RR_Quad = 4,  // no video standard uses it
};

enum ResamplePlane : uint32_t { kLumaPlane = 1, kCrPlane = 2, kCbPlane = 3 };

struct ResamplerInitParams {
  bool decoding = false;
  int32_t srcWidth = 0;  // of luma; chroma lines are half as long
  int32_t dstWidth = 0;  // likewise
  int32_t lines = 0;     // of each plane
  uint32_t resolution = RES_Full;
  uint32_t ratioMode = 0;    // a ResampleRatio
  bool subtractMid = false;  // decoded samples are 0..1023, not centred on zero
  bool bandSource = false;   // the source planes of an encode hold just the lines of the band

  // The host buffer of a decode.
  uint32_t componentType = CT_UCHAR;
  uint32_t colorSpace = CS_YCbCr601;
  uint32_t fieldOrder = 0;
  uint32_t rowBytes = 0;    // 0: derived from the width
  int32_t fieldGap = 0;     // bytes between the two stored fields
  bool framePlanar = true;  // the planes hold a frame, not one field of it

  // The interpolator of the reduced resolutions: 4 outputs for 3 inputs or 3 for 2, divisor 2048, 8 taps.
  uint32_t draftOutputs = 0;
  uint32_t draftInputs = 0;
  uint32_t draftDivisor = 0;
  uint16_t draftTapCount = 0;
};

// Any run of lines: it need not start on an even one.
struct ResampleBand {
  // Both numbers count as signed, so that a negative count is an empty band.
  int Begin() const { return static_cast<int32_t>(firstLine); }
  int End() const { return static_cast<int32_t>(firstLine + lineCount); }

  uint32_t firstLine = 0;
  uint32_t lineCount = 0;
  uint8_t* lowBitsDestination = nullptr;  // the 2-bit plane of CT_10Bit_2_8, if it lies apart
  uint8_t* destination = nullptr;         // the start of the host buffer; decode only
};

class CResampler {
 public:
  // The longest luma line of a band, before or after scaling.
  static constexpr int kMaxWidth = 1920;

  virtual ~CResampler() = default;

  // Answers kStageNotSupported for an unknown ratio, and then keeps its filters.
  StageStatus Init(const ResamplerInitParams* params);

  // `src` and `dst` are packed planes Y', Cb, Cr: 16-bit samples at full resolution, else 8-bit ones. A
  // decode hands each widened line to `formatter`; an encode narrows the lines into `dst`. 16-bit source
  // lines are rounded in place, so bands that run at the same time must not overlap. Answers kStageRefused
  // for a null argument that is needed, kStageNotSupported before Init or for lines longer than kMaxWidth,
  // and the formatter's first failure.
  virtual StageStatus ProcessBand(void* src, void* dst, CDCTOutputFormatter* formatter,
                                  const ResampleBand* band) = 0;

 protected:
  struct PlaneFilters {
    const FilterDescriptor* luma = nullptr;
    const FilterDescriptor* chroma = nullptr;
  };

  // Initialised, and for lines that the scratch lines hold.
  bool Ready() const;

  int SrcWidth(ResamplePlane plane) const { return PlaneWidth(params_.srcWidth, plane); }
  int DstWidth(ResamplePlane plane) const { return PlaneWidth(params_.dstWidth, plane); }

  // The sample at which a line starts in the packed planes.
  ptrdiff_t SrcOffset(ResamplePlane plane, int line) const {
    return LineOffset(params_.srcWidth, params_.lines, plane, line);
  }
  ptrdiff_t DstOffset(ResamplePlane plane, int line) const {
    return LineOffset(params_.dstWidth, params_.lines, plane, line);
  }
  ptrdiff_t BandSrcOffset(const ResampleBand& band, ResamplePlane plane, int line) const {
    return LineOffset(params_.srcWidth, band.End() - band.Begin(), plane, line - band.Begin());
  }

  size_t HostRowBytes() const;

  ResamplerInitParams params_;
  PlaneFilters upFilters_;
  PlaneFilters downFilters_;
  std::span<const DraftTaps> draftTaps_;  // a row for each phase

 private:
  static int PlaneWidth(int lumaWidth, ResamplePlane plane) {
    return plane == kLumaPlane ? lumaWidth : lumaWidth / 2;
  }
  static ptrdiff_t LineOffset(int lumaWidth, int lines, ResamplePlane plane, int line);

  bool initialised_ = false;
};

// One widened line of each plane, on its way to the formatter.
template <class Sample>
struct ScratchLines {
  alignas(16) Sample y[CResampler::kMaxWidth] = {};
  alignas(16) Sample cb[CResampler::kMaxWidth / 2] = {};
  alignas(16) Sample cr[CResampler::kMaxWidth / 2] = {};
};

}  // namespace da100
