/*
 * Resamples a band of 16-bit planes. Decoding widens lines into scratch and formats them into host
 * rows, while encoding narrows them into a second set of planes. Both go through a virtual method
 * for each line, so a subclass can replace the filter and keep the walk over the band. The filter
 * here overwrites its source, so a line must not be decoded twice from the same samples.
 */
#include "pipeline/resampler/quality_resampler.h"

#include "pipeline/host_rows.h"
#include "pipeline/output_formatter.h"

namespace da100 {

StageStatus CBaseQualityPolyLine::ProcessBand(void* src, void* dst, CDCTOutputFormatter* formatter,
                                              const ResampleBand* band) {
  if (!src || !band) return kStageRefused;
  if (!Ready()) return kStageNotSupported;
  // Decoding needs a formatter and ignores dst; encoding is the reverse.
  if (params_.decoding) {
    return formatter ? DecodeBand(static_cast<int16_t*>(src), *formatter, *band) : kStageRefused;
  }
  if (!dst) return kStageRefused;
  EncodeBand(static_cast<int16_t*>(src), static_cast<int16_t*>(dst), *band);
  return kStageOk;
}

StageStatus CBaseQualityPolyLine::DecodeBand(int16_t* planes, CDCTOutputFormatter& formatter,
                                             const ResampleBand& band) {
  FieldLayout layout = FieldLayoutOf(params_.fieldOrder);
  size_t rowBytes = HostRowBytes();
  if (!params_.framePlanar) {
    // The planes hold one field, and the destination is its first row.
    if (layout == kInterleavedFields) rowBytes *= 2;
    // Comes after the test above, which has to see the layout of the host.
    layout = kInterleavedFields;
  }
  // Limited while still signed, since a negative gap would become a huge size_t.
  const size_t fieldGap = std::max(params_.fieldGap, 0);
  const HostRows rows = MakeHostRows(layout, params_.lines, rowBytes, fieldGap);

  SplitHostRows split = MakeSplitHostRows(layout, params_.lines, rowBytes, fieldGap);
  uint8_t* lowBits = band.destination;
  // With the low bits in their own buffer, the high bytes start at the destination itself. Both
  // take the same offset for the second field: a secondField of 1000 stays 1000 here and becomes
  // 1250 in COptQualityPolyLine.
  if (band.lowBitsDestination) {
    lowBits = band.lowBitsDestination;
    split.highBytesStart = 0;
    split.lowBits.secondField = split.highBytes.secondField = SeparatePlanesFieldOffset(rows.secondField);
  }

  auto& [y, cb, cr] = qualityLines_;
  OutputLineInfo placement;
  for (int line = band.Begin(); line < band.End(); ++line) {
    if (!rows.Holds(line)) continue;
    UpsampleLine(planes + SrcOffset(kLumaPlane, line), y, kLumaPlane, upFilters_.luma, params_.ratioMode);
    UpsampleLine(planes + SrcOffset(kCrPlane, line), cr, kCrPlane, upFilters_.chroma, params_.ratioMode);
    UpsampleLine(planes + SrcOffset(kCbPlane, line), cb, kCbPlane, upFilters_.chroma, params_.ratioMode);
    if (params_.componentType == CT_10Bit_2_8) {
      placement.lowBitsLine = lowBits + split.lowBits.Offset(line);
      placement.mainLine = band.destination + split.highBytesStart + split.highBytes.Offset(line);
    }
    uint8_t* row = band.destination + rows.Offset(line);
    if (const StageStatus status = formatter.FormatLine(y, cb, cr, row, 0, 1, &placement)) return status;
  }
  return kStageOk;
}

void CBaseQualityPolyLine::EncodeBand(int16_t* planes, int16_t* narrowed, const ResampleBand& band) {
  for (int line = band.Begin(); line < band.End(); ++line) {
    for (ResamplePlane plane : {kLumaPlane, kCbPlane, kCrPlane}) {
      // Only the source offset can depend on the band; the narrowed line's place does not.
      const ptrdiff_t source = params_.bandSource ? BandSrcOffset(band, plane, line) : SrcOffset(plane, line);
      DownsampleLine(planes + source, narrowed + DstOffset(plane, line), plane,
                     plane == kLumaPlane ? downFilters_.luma : downFilters_.chroma, params_.ratioMode);
    }
  }
}

StageStatus CBaseQualityPolyLine::UpsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane,
                                               const FilterDescriptor* filter, uint32_t ratioMode) {
  // The outputs are centred on 512 whether or not that level was taken off the samples, and lie
  // from 4 to 1016.
  if (ratioMode != RR_Quad) FilterLine(src, DecodedMid(), dst, kWidenedOutput, plane, *filter);
  return kStageOk;
}

StageStatus CBaseQualityPolyLine::DownsampleLine(int16_t* src, int16_t* dst, ResamplePlane plane,
                                                 const FilterDescriptor* filter, uint32_t /*ratioMode*/) {
  FilterLine(src, 0, dst, kNarrowedOutput, plane, *filter);
  return kStageOk;
}

void CBaseQualityPolyLine::FilterLine(int16_t* src, int srcMid, int16_t* dst, ResampleOutput output,
                                      ResamplePlane plane, const FilterDescriptor& filter) const {
  const int width = SrcWidth(plane);
  // The whole line is rounded first, because windows also reach ahead. With a srcMid of 512, 703
  // becomes 191 and then 192; a flat line of it decodes to 704.
  for (int i = 0; i < width; ++i) src[i] = static_cast<int16_t>(Requantise(src[i] - srcMid));
  // A partial last group counts as a full one: 100 samples at 4:3 make 34 groups and 136 outputs,
  // unless the plane is narrower.
  const int count = OutputCount(filter, plane);
  for (int i = 0; i < count; ++i) {
    dst[i] = static_cast<int16_t>(QualityOutput(WeightedSum(filter, Extended(src, width), i), output));
  }
}

}  // namespace da100
