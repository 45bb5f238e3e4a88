// The interface through which the encoder reads a host buffer.
#pragma once

#include <cstdint>

#include "pipeline/formatter.h"
#include "platform/stage_status.h"

namespace da100 {

struct InputLineOptions {
  // FormatLines takes off the mid level unless this is exactly 1, FormatBlocks unless it is non-zero.
  uint32_t keepUnsigned = 0;
  // The planes of an 8+2 buffer, when they do not lie where `src` implies.
  const uint8_t* lowBitsSource = nullptr;
  const uint8_t* highBitsSource = nullptr;

  // FormatBlocks only.
  bool padRows = false;          // the last `firstRowOffset` rows lie below the picture
  bool splitMacroblock = false;  // 4:1:1: the right half comes from below the left half
  uint32_t startPhase = 0;       // v210: the bit at which a single macroblock starts in its word
};

class CDCTInputFormatter : public Formatter {
 public:
  StageStatus Init(const FormatterInfo_t& info) {
    CopyInfo(info);
    ready_ = true;
    return kStageOk;
  }

  // Turns lines [firstLine, endLine) of the host frame at `src`, in pairs, into the same lines of the planes
  // at `dst`: Y', then Cb, then Cr, without padding.
  virtual StageStatus FormatLines(const uint8_t* /*src*/, int16_t* /*dst*/, uint32_t /*firstLine*/,
                                  uint32_t /*endLine*/, const InputLineOptions* /*options*/) {
    return kStageOk;
  }

  // Gathers `count` macroblocks that lie side by side from `src` on. The engine does not use it.
  virtual StageStatus FormatBlocks(const uint8_t* /*src*/, int16_t* /*blocks*/, uint32_t /*count*/,
                                   const InputLineOptions* /*options*/) {
    return kStageOk;
  }

  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace da100
