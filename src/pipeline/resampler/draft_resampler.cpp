/*
 * Widens 8-bit planes line by line into three scratch lines, which the formatter then turns into
 * one host row. The filter does no checks of its own and relies on those made before the first
 * line. WidenLine feeds a line through FilterLineDraft one sample at a time, and LineState carries
 * history and phase between the calls.
 */
#include "pipeline/resampler/draft_resampler.h"

#include <algorithm>
#include <numeric>

#include "pipeline/output_formatter.h"

namespace da100 {

StageStatus CBaseDraftPolyLine::ProcessBand(void* src, void* /*dst*/, CDCTOutputFormatter* formatter,
                                            const ResampleBand* band) {
  if (!src || !formatter || !band) return kStageRefused;
  if (!Ready() || !CanWiden()) return kStageNotSupported;

  const auto* planes = static_cast<const uint8_t*>(src);
  const auto widen = [&](ResamplePlane plane, int line, uint8_t* to) {
    WidenLine(std::span(planes + SrcOffset(plane, line), SrcWidth(plane)), std::span(to, DstWidth(plane)));
  };
  const size_t rowBytes = HostRowBytes();
  auto& [y, cb, cr] = draftLines_;
  for (int line = band->Begin(); line < band->End(); ++line) {
    widen(kLumaPlane, line, y);
    widen(kCbPlane, line, cb);
    widen(kCrPlane, line, cr);
    uint8_t* row = band->destination + line * rowBytes;
    if (const StageStatus status = formatter->FormatLine(y, cb, cr, row, line, 1, nullptr)) return status;
  }
  return kStageOk;
}

bool CBaseDraftPolyLine::CanWiden() const {
  const bool widens = params_.decoding && params_.srcWidth < params_.dstWidth && params_.draftInputs > 0 &&
                      params_.draftInputs < params_.draftOutputs;
  // FilterLineDraft looks up the table with phases below draftOutputs and reads all eight taps of
  // a row, so both sizes have to match.
  return widens && params_.draftOutputs == draftTaps_.size() && params_.draftTapCount == kDraftTapCount &&
         params_.draftDivisor > 0;
}

void CBaseDraftPolyLine::WidenLine(std::span<const uint8_t> src, std::span<uint8_t> dst) {
  // The first step takes draftOutputs off again: at 4:3 the phase starts at 6 and becomes 2.
  LineState state{.source = src, .unwritten = dst, .phase = params_.draftOutputs + params_.draftOutputs / 2};
  state.history.fill(src.front());
  // The extra steps bring the last sample to the middle of the taps.
  for (size_t step = 0; step < src.size() + kDraftDelay; ++step) FilterLineDraft(state);
}

// Takes one sample, and writes the outputs that lie before the next.
void CBaseDraftPolyLine::FilterLineDraft(LineState& state) const {
  std::shift_right(state.history.begin(), state.history.end(), 1);
  state.history.front() = state.source[std::min<size_t>(state.taken++, state.source.size() - 1)];
  state.phase -= params_.draftOutputs;

  const int64_t divisor = params_.draftDivisor;
  // Leaves the phase at draftOutputs or more, so the unsigned subtraction above cannot wrap. At
  // 4:3 three samples meet the phases 2, then 1, then 0 and 3: four outputs.
  for (; state.phase < params_.draftOutputs; state.phase += params_.draftInputs) {
    if (state.taken <= kDraftDelay || state.unwritten.empty()) continue;
    const DraftTaps& taps = draftTaps_[state.phase];
    const int32_t sum = std::inner_product(taps.begin(), taps.end(), state.history.begin(), 0);
    state.unwritten.front() =
        static_cast<uint8_t>(std::clamp<int64_t>((sum + divisor / 2) / divisor, 0, 255));
    state.unwritten = state.unwritten.subspan(1);
  }
}

}  // namespace da100
