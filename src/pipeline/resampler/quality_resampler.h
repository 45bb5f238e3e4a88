// The resampler of full resolution, in both directions. It works at 8-bit precision: samples are rounded to
// multiples of 4 before the filter and after it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "pipeline/resampler/padded_line.h"
#include "pipeline/resampler/polyphase.h"
#include "pipeline/resampler/resampler.h"

namespace da100 {

// The filter sees 10-bit codes less the mid level, without the codes that video reserves for timing.
inline constexpr int kResampleMid = 512;
inline constexpr int kResampleMin = 4 - kResampleMid;
inline constexpr int kResampleMax = 1019 - kResampleMid;

// The range of a direction's outputs, and the level on which they are then centred.
struct ResampleOutput {
  int max;
  int mid;
};
inline constexpr ResampleOutput kWidenedOutput{1016 - kResampleMid, kResampleMid};
inline constexpr ResampleOutput kNarrowedOutput{kResampleMax, 0};

constexpr int Requantise(int sample) {
  return 4 * RoundAway(std::clamp(sample, kResampleMin, kResampleMax), 2);
}

constexpr int QualityOutput(int32_t sum, ResampleOutput output) {
  return std::clamp(4 * RoundAway(sum, kWeightBits + 2), kResampleMin, output.max) + output.mid;
}

class CBaseQualityPolyLine : public CResampler {
 public:
  StageStatus ProcessBand(void* src, void* dst, CDCTOutputFormatter* formatter,
                          const ResampleBand* band) override;

  // One line of a plane, which is requantised in place. UpsampleLine does nothing for RR_Quad.
  virtual StageStatus UpsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane,
                                   const FilterDescriptor* filter, uint32_t ratioMode);
  virtual StageStatus DownsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane,
                                     const FilterDescriptor* filter, uint32_t ratioMode);

  // One line of bytes, into as many outputs as the filter gives. The engine does not use these.
  virtual StageStatus ResampleLine8(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                    const FilterDescriptor* filter, uint32_t ratioMode);
  virtual StageStatus ResampleLine8Biased(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                          const FilterDescriptor* filter, uint32_t ratioMode);
  virtual StageStatus ResampleLine8Plain(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                         const FilterDescriptor* filter);
  virtual StageStatus ResampleLine8Stuffed(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                           const FilterDescriptor* filter);
  StageStatus Decimate2(const uint8_t* src, uint8_t* dst, ResamplePlane plane);
  StageStatus Interpolate2(const uint8_t* src, uint8_t* dst, ResamplePlane plane);

 protected:
  // What UpsampleLine takes off its samples.
  int DecodedMid() const { return params_.subtractMid ? kResampleMid : 0; }

  int OutputCount(const FilterDescriptor& filter, ResamplePlane plane) const {
    return std::min(filter.Outputs(SrcWidth(plane)), DstWidth(plane));
  }

  // Where the second stored field starts in each plane of an 8+2 host that keeps its low bits apart.
  virtual size_t SeparatePlanesFieldOffset(size_t secondField) const { return secondField; }

 private:
  StageStatus DecodeBand(int16_t* planes, CDCTOutputFormatter& formatter, const ResampleBand& band);
  void EncodeBand(int16_t* planes, int16_t* narrowed, const ResampleBand& band);
  void FilterLine(int16_t* src, int srcMid, int16_t* dst, ResampleOutput output, ResamplePlane plane,
                  const FilterDescriptor& filter) const;

  ScratchLines<int16_t> qualityLines_;
};

// The same results, with the weights of each ratio built in. It has none for RR_Quad, and writes nothing.
class COptQualityPolyLine : public CBaseQualityPolyLine {
 public:
  StageStatus UpsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane, const FilterDescriptor* filter,
                           uint32_t ratioMode) override;
  StageStatus DownsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane, const FilterDescriptor* filter,
                             uint32_t ratioMode) override;

  StageStatus ResampleLine8(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                            const FilterDescriptor* filter, uint32_t ratioMode) override;
  StageStatus ResampleLine8Biased(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                  const FilterDescriptor* filter, uint32_t ratioMode) override;
  StageStatus ResampleLine8Plain(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                 const FilterDescriptor* filter) override;
  StageStatus ResampleLine8Stuffed(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                   const FilterDescriptor* filter) override;

 private:
  size_t SeparatePlanesFieldOffset(size_t secondField) const override { return 5 * secondField / 4; }

  template <const FilterDescriptor& kFilter, const ResampleOutput& kOutput>
  StageStatus FilterLineSse2(int16_t* src, int srcMid, int16_t* dst, ResamplePlane plane);

  PaddedLine<kMaxWidth> extendedLine_;
};

}  // namespace da100
