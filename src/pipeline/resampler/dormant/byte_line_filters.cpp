// The resamplers' operations on single lines of bytes. The engine does not use them.
#include <algorithm>
#include <cstdlib>

#include "pipeline/resampler/draft_resampler.h"
#include "pipeline/resampler/polyphase.h"
#include "pipeline/resampler/quality_resampler.h"

namespace da100 {
namespace {

// The weights add up to 2048, so a flat line keeps its level.
constexpr FilterDescriptor kFilterDecimate2{2, 3, {{0, {8, 160, 503, 706, 503, 160, 8}}}};
// Three samples give two outputs, and the second set of weights mirrors the first, starting one
// sample later.
constexpr FilterDescriptor kFilterDraft2to3{3, 0, {{0, {498, 1499, 51}}, {1, {51, 1499, 498}}}};

// Each set of interpolation weights below adds up to 1024 = 2^10, half the total of the tables
// above, so it needs its own shift.
constexpr int kInterpolate2Bits = 10;
constexpr FilterDescriptor kFilterInterpolate2{1, 1, {{0, {90, 844, 90}}, {0, {-15, 527, 527, -15}}}};

// Within a stuffed line one position in four carries a sample. Of weights that total 2048, about a
// quarter therefore meet a sample, and 512 = 2^9.
constexpr int kStuffedBits = 9;
constexpr int kStuffedZeros = 3;

// `line` maps a position to a sample, which lets plain, stuffed and stepped sources share this
// loop. Outputs are stored while later ones still read their neighbours, so `dst` must not overlap
// the source.
template <class Line>
StageStatus FilterToBytes(const FilterDescriptor& filter, int weightBits, Line line, uint8_t* dst,
                          int count) {
  for (int i = 0; i < count; ++i) dst[i] = RoundToByte(WeightedSum(filter, line, i), weightBits);
  return kStageOk;
}

StageStatus FilterBytes(const FilterDescriptor& filter, int weightBits, const uint8_t* src, int width,
                        uint8_t* dst) {
  return FilterToBytes(filter, weightBits, Extended(src, width), dst, filter.Outputs(width));
}

// A byte as the quality filter sees a 10-bit code.
constexpr int Centred(int byte) { return std::clamp(4 * byte - kResampleMid, kResampleMin, kResampleMax); }

// Null for RR_Quad and for unknown ratios.
const FilterDescriptor* FilterForRatio(uint32_t ratioMode, const FilterDescriptor* fourToThree,
                                       const FilterDescriptor* threeToTwo) {
  // Both pairs of widths are 4:3, so they share a filter.
  if (ratioMode == RR_1440To1920 || ratioMode == RR_960To1280) return fourToThree;
  return ratioMode == RR_1280To1920 ? threeToTwo : nullptr;
}

}  // namespace

// What UpsampleLine makes of the same picture.
StageStatus CBaseQualityPolyLine::ResampleLine8(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                const FilterDescriptor* filter, uint32_t /*ratioMode*/) {
  const auto line = [bytes = Extended(src, SrcWidth(plane))](int at) {
    return Requantise(Centred(bytes(at)));
  };
  for (int i = 0; i < filter->Outputs(SrcWidth(plane)); ++i) {
    // The samples were scaled by four in Centred; the division brings the result back to a byte
    // and drops the fraction, so 515 becomes 128.
    dst[i] = static_cast<uint8_t>(QualityOutput(WeightedSum(*filter, line, i), kWidenedOutput) / 4);
  }
  return kStageOk;
}

// Rounds away from the mid level, and keeps the whole range of a byte.
StageStatus CBaseQualityPolyLine::ResampleLine8Biased(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                      const FilterDescriptor* filter,
                                                      uint32_t /*ratioMode*/) {
  const auto line = [bytes = Extended(src, SrcWidth(plane))](int at) { return Centred(bytes(at)); };
  for (int i = 0; i < filter->Outputs(SrcWidth(plane)); ++i) {
    // The two extra bits take out Centred's factor of four in the same rounding as the weights.
    // Adding 128 restores the mid level, and a centred 130 would then give 258, which is stored as
    // 255.
    const int centred = RoundAway(WeightedSum(*filter, line, i), kWeightBits + 2);
    dst[i] = static_cast<uint8_t>(std::clamp(centred + 128, 0, 255));
  }
  return kStageOk;
}

StageStatus CBaseQualityPolyLine::ResampleLine8Plain(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                     const FilterDescriptor* filter) {
  return FilterBytes(*filter, kWeightBits, src, SrcWidth(plane), dst);
}

// Filters the line with three zeros after each sample. Before it, each copy of the first sample has three
// zeros on either side.
StageStatus CBaseQualityPolyLine::ResampleLine8Stuffed(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                       const FilterDescriptor* filter) {
  constexpr int kCopyLength = 2 * kStuffedZeros + 1;
  // With an edge extension of 2 the copies of the first sample sit at positions 3 and 10, the line
  // starts at 14, and its second sample is at 18.
  const int lineStart = filter->edgeExtension * kCopyLength;
  const auto stuffed = [lineStart, bytes = Extended(src, SrcWidth(plane))](int at) {
    if (at < lineStart) return at % kCopyLength == kStuffedZeros ? bytes(0) : 0;
    const std::div_t place = std::div(at - lineStart, kStuffedZeros + 1);
    return place.rem == 0 ? bytes(place.quot) : 0;
  };
  FilterDescriptor overStuffed = *filter;
  // A group must also step over the inserted zeros: one input per group becomes four positions, a
  // sample and its three zeros.
  overStuffed.inputsPerGroup += kStuffedZeros;
  // The lambda already supplies the copies before the line, so extending the edge again would
  // shift every output.
  overStuffed.edgeExtension = 0;
  // The count comes from the unmodified filter and the width before stuffing.
  return FilterToBytes(overStuffed, kStuffedBits, stuffed, dst, filter->Outputs(SrcWidth(plane)));
}

StageStatus CBaseQualityPolyLine::Decimate2(const uint8_t* src, uint8_t* dst, ResamplePlane plane) {
  return FilterBytes(kFilterDecimate2, kWeightBits, src, SrcWidth(plane), dst);
}

// Each sample gives two outputs, one on the sample and one midway to the next. The negative outer
// weights can overshoot: 0, 255, 255, 0 gives 268770 / 1024, about 262, before the conversion to a
// byte.
StageStatus CBaseQualityPolyLine::Interpolate2(const uint8_t* src, uint8_t* dst, ResamplePlane plane) {
  return FilterBytes(kFilterInterpolate2, kInterpolate2Bits, src, SrcWidth(plane), dst);
}

// The ratio picks the filter and the caller's is ignored; the 3:2 luma filter serves chroma planes
// too. For other ratios `dst` stays untouched although the status is kStageOk.
StageStatus COptQualityPolyLine::ResampleLine8(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                               const FilterDescriptor* /*filter*/, uint32_t ratioMode) {
  const FilterDescriptor* builtIn = FilterForRatio(ratioMode, &kFilterUp4to3, &kFilterUp3to2Luma);
  return builtIn ? CBaseQualityPolyLine::ResampleLine8(src, dst, plane, builtIn, ratioMode) : kStageOk;
}

StageStatus COptQualityPolyLine::ResampleLine8Biased(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                     const FilterDescriptor* filter, uint32_t ratioMode) {
  // The caller's filter counts only for 1280 to 1920, where a null one is handled like an unknown
  // ratio: nothing is written.
  const FilterDescriptor* chosen = FilterForRatio(ratioMode, &kFilterDown3to4, filter);
  return chosen ? CBaseQualityPolyLine::ResampleLine8Biased(src, dst, plane, chosen, ratioMode) : kStageOk;
}

StageStatus COptQualityPolyLine::ResampleLine8Plain(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                    const FilterDescriptor* /*filter*/) {
  // The fixed filter replaces the caller's, which may therefore be null.
  return CBaseQualityPolyLine::ResampleLine8Plain(src, dst, plane, &kFilterDownX4);
}

StageStatus COptQualityPolyLine::ResampleLine8Stuffed(const uint8_t* src, uint8_t* dst, ResamplePlane plane,
                                                      const FilterDescriptor* /*filter*/) {
  return CBaseQualityPolyLine::ResampleLine8Stuffed(src, dst, plane, &kFilterUpX4);
}

StageStatus COptiDraftPolyLine::FilterLineDraftOpt(const uint8_t* src, uint8_t* dst, ResamplePlane plane) {
  constexpr int kLumaOutputs = 960;
  // Luma makes 960 outputs from 1440 positions. Chroma reads every other byte and makes 480 from
  // 720, whatever source width the resampler has.
  const int step = plane == kLumaPlane ? 1 : 2;
  const auto line = [src, step](int at) -> int { return src[at * step]; };
  return FilterToBytes(kFilterDraft2to3, kWeightBits, line, dst, kLumaOutputs / step);
}

}  // namespace da100
