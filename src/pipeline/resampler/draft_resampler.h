// The resampler of half and quarter resolution: it widens 8-bit lines with seven taps, on decode only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pipeline/resampler/padded_line.h"
#include "pipeline/resampler/resampler.h"

namespace da100 {

// An output is kept once the middle of the taps has reached the line's first sample.
inline constexpr int kDraftDelay = kDraftTapCount / 2 - 1;

class CBaseDraftPolyLine : public CResampler {
 public:
  // Also answers kStageNotSupported when it has no taps for the ratio, or is asked to narrow.
  StageStatus ProcessBand(void* src, void* dst, CDCTOutputFormatter* formatter,
                          const ResampleBand* band) override;

 private:
  // The interpolator on its way along one line.
  struct LineState {
    std::span<const uint8_t> source;
    std::span<uint8_t> unwritten;
    std::array<int16_t, kDraftTapCount> history{};  // newest first
    int taken = 0;                                  // counts on past the end of the line
    uint32_t phase = 0;                             // the next output's place, in 1 / draftOutputs samples
  };

  bool CanWiden() const;
  virtual void WidenLine(std::span<const uint8_t> src, std::span<uint8_t> dst);
  void FilterLineDraft(LineState& state) const;

  ScratchLines<uint8_t> draftLines_;
};

// The same results, with both interpolators built in.
class COptiDraftPolyLine : public CBaseDraftPolyLine {
 public:
  // Narrows 3:2 into 960 bytes for luma, else every other byte into 480. It reads one sample past the line.
  // The engine does not use it.
  StageStatus FilterLineDraftOpt(const uint8_t* src, uint8_t* dst, ResamplePlane plane);

 private:
  void WidenLine(std::span<const uint8_t> src, std::span<uint8_t> dst) override;

  PaddedLine<kMaxWidth> extendedLine_;
  alignas(16) int16_t widened_[kMaxWidth] = {};
};

}  // namespace da100
